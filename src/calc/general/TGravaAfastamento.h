#pragma once
#include "platform/core/TDateTime_VEK.h"
#include "platform/staff/events/TDadosSituacao.h"

namespace pm {

class DbContext;
class IListaProblemas;
struct SqlCommand;
class TComponent;
class TManutencaoSituacao;
class Transaction;
class TevtAfastTempZorel;

// Writes the leave entered beside a calculation with what goes with it, each write whole in one
// unit of work: the situation with its earlier leaves and the pay item 371 of a suspension, and its
// eSocial leave (S-2230); or its removal with the exclusions of the events it declared.
class TGravaAfastamento {
public:
    struct TPedido {
        TDadosSituacao dados;
        // The situation suspends the contract and the user may include: pay item 371 goes with it,
        // enabled for a new one when `habilitaVerbaSuspensao` (the company's revenue above 4.8 million).
        bool verbaSuspensao = false;
        bool habilitaVerbaSuspensao = false;
        // The end the government holds: withdrawn (S-3000) when the entry ends on another day.
        TDateTime_VEK fimDeclarado;
        // The leave changed between work accident and illness, which the government takes as one.
        bool informaRetificacao = false;
    };
    // Stores the entry and declares its leave through `evento`, whose occurrences go to `problemas`.
    static void Grava(DbContext& db, TComponent* owner, TManutencaoSituacao& situacao, TevtAfastTempZorel& evento,
                      IListaProblemas& problemas, int empresa, int colaborador, const TPedido& pedido);
    // Removes the stored situation and what the government holds of it, and declares again the
    // worker's start that the leave covered.
    static void Exclui(DbContext& db, TComponent* owner, IListaProblemas& problemas, int empresa, int colaborador,
                       const TDadosSituacao& gravada);
    // Removes the situation started on `inicio` (ending on `fim`) and what the government holds of
    // it, with the audit record of the removal.
    static void ExcluiComAuditoria(DbContext& db, TComponent* owner, int empresa, int colaborador, const TDateTime_VEK& inicio,
                                   const TDateTime_VEK& fim, const SqlCommand& auditoria);

private:
    static void ExcluiComEventos(Transaction& t, DbContext& db, TComponent* owner, int empresa, int colaborador,
                                 const TDateTime_VEK& inicio, const TDateTime_VEK& fim);
};

}  // namespace pm
