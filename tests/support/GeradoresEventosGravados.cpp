/*
 * Subscribes to the connection's TSolicitacoesESocial service for as long as the object lives and
 * appends each event it hears to eventos_, from which DoTipo copies those of one type in the order
 * heard.
 */
#include "support/GeradoresEventosGravados.h"

#include "platform/db/DbContext.h"

namespace pm::test {

GeradoresEventosGravados::GeradoresEventosGravados(DbContext& db)
    : solicitacoes_(db.UseService<TSolicitacoesESocial>()),
      handle_(solicitacoes_.Ouve([this](const TEventoSolicitado& e) { eventos_.push_back(e); })) {}

GeradoresEventosGravados::~GeradoresEventosGravados() { solicitacoes_.Deixa(handle_); }

std::vector<TEventoSolicitado> GeradoresEventosGravados::DoTipo(int tipo) const {
    std::vector<TEventoSolicitado> doTipo;
    for (const TEventoSolicitado& e : eventos_)
        if (e.tipo == tipo) doTipo.push_back(e);
    return doTipo;
}

}  // namespace pm::test
