#pragma once

namespace pm {

class DbContext;
class IListaProblemas;
class TComponent;
class Transaction;

// The termination (S-2299) and the end of a worker without a link (S-2399) of the employee's
// termination of `competencia` (YYYYMM), asked in `transacao` (a calculation's save); nothing when
// he has no termination in it. The generators' problems go to `lista`.
void GeraEventosRescisao(Transaction& transacao, DbContext& db, TComponent* owner, IListaProblemas* lista, int empresa,
                         int colaborador, int competencia);

}  // namespace pm
