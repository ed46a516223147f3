#include "calc/general/TGravaAfastamento.h"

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
    evento.SetTransacao(t);
    evento.SetInconsistencia(problemas);
    evento.SetCodigoEmpresa(empresa);
    evento.SetCodigoColaborador(colaborador);
    evento.FDataEvento = d.dataIniSefip;
    evento.FInformaRetificacao = pedido.informaRetificacao;
    evento.ExecuteColCon_Terc(true);
    gravacao.Commit();
}

void TGravaAfastamento::Exclui(DbContext& db, TComponent* owner, IListaProblemas& problemas, int empresa, int colaborador,
                               const TDadosSituacao& gravada) {
    UnitOfWork exclusao(db);
    Transaction& t = exclusao.Transacao();
    TManutencaoSituacao::Exclui(t, empresa, colaborador, gravada.dataIniSefip, gravada.dataFimSit);
    // what the government holds of the leave goes once the leave is gone, with it
    TevtExclusaoZorel::ExcluiDaData(t, db, owner, empresa, colaborador, kEvtS2230, gravada.dataIniSefip);
    if (!gravada.dataFimSit.IsEmpty())
        TevtExclusaoZorel::ExcluiDaData(t, db, owner, empresa, colaborador, kEvtS2230, gravada.dataFimSit);
    DeclaraInicioTrabalhador(t, db, owner, problemas, empresa, colaborador, gravada.dataIniSefip, gravada.dataFimSit);
    exclusao.Commit();
}

}  // namespace pm
