/*
 * Deletes a context's checking row through one transaction and commits it before control returns
 * to the caller.
 */
#include "reports/TApagaConferenciaRelatorio.h"

#include "platform/db/UnitOfWork.h"
#include "platform/paycontrols/conferencia/ConferenciaTolve.h"

namespace pm {

void TApagaConferenciaRelatorio::Apaga(DbContext& db, const TContextoTolve& contexto) {
    UnitOfWork exclusao(db);
    ApagaConferenciaTolve(exclusao.Transacao(), contexto);
    exclusao.Commit();
}

}  // namespace pm
