#pragma once
#include <cstdint>
#include <string>

#include "platform/core/TDateTime_VEK.h"

namespace pm {

class DbContext;
class TComponent;
class TManutencaoRescisao;
class Transaction;
struct TDadosRescisao;

// Writes the termination entered beside a calculation, each write whole in one unit of work: the
// termination (or its removal) with the exclusions (S-2299, S-2399) of the events declared on the
// date it no longer has; and the errors of an automated preview's run on its row.
class TGravaRescisaoCalculo {
public:
    // `excluirEventosDe`: the date whose declared events go (empty: none).
    static void Grava(DbContext& db, TComponent* owner, TManutencaoRescisao& rescisao, const TDadosRescisao& dados,
                      int empresa, int colaborador, const TDateTime_VEK& excluirEventosDe);
    static void Exclui(DbContext& db, TComponent* owner, TManutencaoRescisao& rescisao, int empresa, int colaborador,
                       const TDateTime_VEK& excluirEventosDe);
    // The automated preview's row `chave` is marked with the errors, one a line.
    static void GravaErrosAutomaticos(DbContext& db, int64_t chave, const std::string& erros);

private:
    static void ExcluiEventosESocial(Transaction& t, DbContext& db, TComponent* owner, int empresa, int colaborador,
                                     const TDateTime_VEK& data);
};

}  // namespace pm
