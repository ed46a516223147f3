/*
 * Writes a leave to the database or takes it out, together with the eSocial events tied to it.
 * Each public method opens a UnitOfWork, hands its transaction to the calls that write, and
 * commits as its last step. Both removals go through ExcluiComEventos, which works in the
 * transaction it is given and leaves the commit to its caller. They differ in what follows: one
 * declares the worker's start again, the other stores an audit record.
 */
#include "calc/general/TGravaAfastamento.h"

#include "platform/dao/TDAOFactory.h"
#include "platform/db/UnitOfWork.h"
#include "platform/staff/events/TManutencaoSituacao.h"
#include "platform/vekcontrols2/DeclaraInicioTrabalhador.h"
#include "platform/vekcontrols2/TevtAfastTempZorel.h"
#include "platform/vekcontrols2/TevtExclusaoZorel.h"
#include "platform/vekcontrols2/TipoEventoESocial.h"

namespace pm {

void TGravaAfastamento::Grava(DbContext& db, TComponent* owner, TManutencaoSituacao& situacao, TevtAfastTempZorel& evento,
                              IListaProblemas& problemas, int empresa, int colaborador, const TPedido& pedido) {
    const TDadosSituacao& d = pedido.dados;
    UnitOfWork gravacao(db);
    Transaction& t = gravacao.Transacao();
    situacao.Grava(t, d);
    situacao.GravaDecorrencia(t, d);
    if (pedido.verbaSuspensao) situacao.GravaVerbaSuspensao(t, d, pedido.habilitaVerbaSuspensao);
    // the end the government holds is withdrawn before the leave is declared with its new one
    if (!pedido.fimDeclarado.IsEmpty() && d.dataFimSit != pedido.fimDeclarado)
        TevtExclusaoZorel::ExcluiDaData(t, db, owner, empresa, colaborador, kEvtS2230, pedido.fimDeclarado);
    // The event object comes from the caller, so it needs this transaction, the problem list and
    // the codes before ExecuteColCon_Terc runs; set later, they would miss this execution.
    evento.SetTransacao(t);
    evento.SetInconsistencia(problemas);
    evento.SetCodigoEmpresa(empresa);
    evento.SetCodigoColaborador(colaborador);
    evento.FDataEvento = d.dataIniSefip;
    evento.FInformaRetificacao = pedido.informaRetificacao;
    evento.ExecuteColCon_Terc(true);
    gravacao.Commit();
}

// A leave with both dates filled asks for two exclusions, one on each date; an open leave, with an
// empty end, asks for just the one on its start.
void TGravaAfastamento::ExcluiComEventos(Transaction& t, DbContext& db, TComponent* owner, int empresa, int colaborador,
                                         const TDateTime_VEK& inicio, const TDateTime_VEK& fim) {
    TManutencaoSituacao::Exclui(t, empresa, colaborador, inicio, fim);
    // what the government holds of the leave goes once the leave is gone, with it
    for (const TDateTime_VEK& data : {inicio, fim})
        if (!data.IsEmpty()) TevtExclusaoZorel::ExcluiDaData(t, db, owner, empresa, colaborador, kEvtS2230, data);
}

void TGravaAfastamento::Exclui(DbContext& db, TComponent* owner, IListaProblemas& problemas, int empresa, int colaborador,
                               const TDadosSituacao& gravada) {
    UnitOfWork exclusao(db);
    Transaction& t = exclusao.Transacao();
    ExcluiComEventos(t, db, owner, empresa, colaborador, gravada.dataIniSefip, gravada.dataFimSit);
    // Comes after the removal, in the same transaction and over the same two dates, so both are
    // committed together.
    DeclaraInicioTrabalhador(t, db, owner, problemas, empresa, colaborador, gravada.dataIniSefip, gravada.dataFimSit);
    exclusao.Commit();
}

void TGravaAfastamento::ExcluiComAuditoria(DbContext& db, TComponent* owner, int empresa, int colaborador,
                                           const TDateTime_VEK& inicio, const TDateTime_VEK& fim, const SqlCommand& auditoria) {
    UnitOfWork exclusao(db);
    ExcluiComEventos(exclusao.Transacao(), db, owner, empresa, colaborador, inicio, fim);
    exclusao.Execute(auditoria.sql, auditoria.params);
    exclusao.Commit();
}

}  // namespace pm
