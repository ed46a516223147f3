/*
 * Decides whether a contributor's service may be deleted, and removes the calculation stored for
 * it. MotivoNaoExclui comes first, and the liberado it sets has to be handed on to ExcluiCalculo,
 * which writes the audit entry only when it is true. ExcluiCalculo works in the caller's
 * transaction and leaves the commit to the caller, so its steps land together with the deletion of
 * the service.
 */
#include "entries/TExclusaoServicoTerceiro.h"

#include "platform/dao/TDAOFactory.h"
#include "platform/dao/TemBloqueioDeLancamentos.h"
#include "platform/db/DbContext.h"
#include "platform/db/DbRows.h"
#include "platform/db/Transaction.h"
#include "platform/paycontrols/autonomo/TCalculoAutonomoMGR.h"
#include "platform/paycontrols/autonomo/TCalculo_Autonomo.h"
#include "platform/paycontrols/autonomo/TLancamentoServicoMGR.h"
#include "platform/vekcontrols/TControleUsuario.h"
#include "platform/vekcontrols/TInconsistencias_VEK.h"
#include "platform/vekcontrols/TLogEvent.h"
#include "platform/vekcontrols2/TevtPadraoVEK.h"
#include "platform/veklink/THostContext.h"

namespace pm {

namespace {

constexpr const char* kRecurso = "frCalculoIndividualAutonomo";

}  // namespace

std::string TExclusaoServicoTerceiro::MotivoNaoExclui(const TComponent& tela, int empresa, int terceiro, int servico,
                                                     bool& liberado) {
    // Cleared at once, so the early returns below leave it false; only the branch of the right
    // sets it.
    liberado = false;
    THostContext& host = HostOf(tela);
    DbContext& db = host.Servico<DbContext>("excluir o serviço");
    TLancamentoServicoMGR servicos(db);
    const auto lancado = servicos.getDadosServico(empresa, terceiro, servico);
    // A service that is not stored gives no reason against deletion, and it has no date to test
    // against the lock.
    if (!lancado) return {};
    {
        // This read is committed before the later checks run. A missing row or a null type counts
        // as not coming from the fiscal integration.
        Transaction leitura(db.Connection(), DbContext::ReadOptions());
        const DbRows tipo = leitura.Query(
            "select BDCODTIPO from KPX_BASE_TSERVTERC where BDCODEMP = ? and BDCODTER = ? and BDCODSERV = ?",
            {empresa, terceiro, servico});
        leitura.Commit();
        if (!tipo.rows.empty() && !tipo.rows.front()[0].IsNull() &&
            tipo.rows.front()[0].AsInt32() == TLancamentoServicoMGR::kTipoIntegracaoFiscal)
            return kIntegracaoFiscal;
    }
    // The fiscal and DARF tests return before the lock is looked at, so the right that lifts the
    // lock cannot lift them.
    if (servicos.DarfEmitido(empresa, terceiro, servico))
        return "Este serviço já possui ^Darf emitido e não pode ser excluído! Antes de excluí-lo você deve excluir o ^Darf.";
    const TUsuario& usuario = host.Usuario();
    // The lock is tested for the date stored with the service, not for the current day.
    if (!TemBloqueioDeLancamentos(db, empresa, lancado->data, kRecurso, usuario.codigo, TTipoBloqueio::Calculo)) return {};
    if (TControleUsuario::getPermissoes(tela, kDireitoLiberaBloqueio, empresa).Executa()) {
        liberado = true;
        return {};
    }
    return usuario.nome + ", você não tem permissão para fazer exclusão de serviço para esta data. " +
           " Verifique o bloqueio de cálculo de autônomos.";
}

void TExclusaoServicoTerceiro::ExcluiCalculo(TComponent& tela, Transaction& transacao, int empresa, int terceiro, int servico,
                                             bool liberado, TInconsistencias_VEK& lista) {
    DbContext& db = HostOf(tela).Servico<DbContext>("excluir o serviço");
    // Read before ExcluiCalc, because the statement's id and reference are still needed once the
    // calculation is deleted.
    const auto gravado = TCalculoAutonomoMGR(db).Select_Calc(empresa, terceiro, servico);
    TCalculo_Autonomo::ExcluiCalc(transacao, empresa, terceiro, servico);
    // The statement is gone: its exclusion is asked after it, to land with it.
    if (gravado && !gravado->IDDEMONSTRATIVO.empty()) {
        TevtPadraoVEK exclusao(db, &tela);
        // The transaction and the list of inconsistencies are set before ExecuteExclusaoRemun, so
        // that the request uses the deletion's transaction and the caller's list.
        exclusao.SetTransacao(transacao);
        exclusao.SetCodigoEmpresa(empresa);
        exclusao.FCodigoTerceiro = terceiro;
        exclusao.SetInconsistencia(lista);
        exclusao.FMostrarMensagemFechamento = true;
        exclusao.ExecuteExclusaoRemun(gravado->IDDEMONSTRATIVO, 0, gravado->REFINSSSERV, 0);
    }
    if (liberado) {
        TLogEvent log(&tela, std::string(), taExclusao);
        log.SetDadosPrincipais("BDCODEMP", empresa);
        log.AddAcao(std::vector<std::string>{
            "Exclusão de serviço com bloqueio de cálculo de autônomos",
            "Autônomo: " + std::to_string(terceiro) + ". Serviço: " + std::to_string(servico) + ".",
            std::string("Bloqueio liberado pelo direito ") + kDireitoLiberaBloqueio + "."});
        // The log only hands over its SQL command; executing it on transacao makes the audit entry
        // roll back with the deletion if that fails.
        const SqlCommand comando = log.ComandoLogger();
        transacao.Execute(comando.sql, comando.params);
    }
}

}  // namespace pm
