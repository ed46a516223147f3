#pragma once
#include <string>

#include "platform/core/TDateTime_VEK.h"

namespace pm {

class DbContext;
class IListaProblemas;
class TComponent;

// The employer's table events that a centre or taker of an entry needs before the periodic events
// can name it: its lotação (S-1020) and, for a branch of the employer served under a lotação of
// the company's own activity (kinds 1 and 21), the branch's establishment (S-1005). Each goes out
// once: not while the employer's event log holds it requested, generated, sent or accepted. A
// lotação whose register changed since its last version in the log is declared again. Problems go
// to the list.
class TEventosTabelaTomador {
public:
    TEventosTabelaTomador(DbContext& db, TComponent* owner, IListaProblemas& lista) : db_(db), owner_(owner), lista_(lista) {}

    void GeraLotacao(int empresa, int plano, int tomador, TDateTime_VEK data);
    void GeraEstabelecimento(int empresa, int plano, int tomador, TDateTime_VEK data);

private:
    bool Registrado(int empresa, int tipo, const std::string& chave) const;

    DbContext& db_;
    TComponent* owner_;
    IListaProblemas& lista_;
};

}  // namespace pm
