#pragma once
#include <optional>
#include <vector>

#include "platform/core/TDateTime_VEK.h"
#include "platform/paycontrols/ferias/RegrasDiasFerias.h"

namespace pm {

class DbContext;

// What the vacation screen reads of one employee's vacations while a person types them: the
// vacation of a period and code already stored, the abono of the period's other vacations and
// whether the 13th advance of a month is stored. Each read runs in its own read transaction.
class TConsultaFeriasIndividual {
public:
    // The stored vacation's dates as the fields show them; a null reference of the abono is 0.
    struct TFeriasGravada {
        TDateTime_VEK fimPerAquis;
        TDateTime_VEK iniGozo;
        TDateTime_VEK fimGozo;
        int refAbono = 0;
    };

    TConsultaFeriasIndividual(DbContext& db, int empresa, int colaborador) : db_(db), empresa_(empresa), colaborador_(colaborador) {}

    std::optional<TFeriasGravada> Gravada(const TDateTime_VEK& iniPerAquis, int codigo) const;
    // The abono of the period's other vacations, by their code.
    std::vector<TAbonoDado> AbonosDasOutras(const TDateTime_VEK& iniPerAquis, int codigo) const;
    // A 13th advance is stored with the month as its competence.
    bool TemAdiantamento13NoMes(int mes) const;

private:
    DbContext& db_;
    int empresa_;
    int colaborador_;
};

}  // namespace pm
