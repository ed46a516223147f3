#include "platform/paycontrols/autonomo/TLancamentoServicoMGR.h"

#include "platform/core/Texts.h"
#include "platform/db/DbContext.h"
#include "platform/db/DbRows.h"
#include "platform/db/Transaction.h"

namespace pm {

std::optional<TLancamentoServico> TLancamentoServicoMGR::getDadosServico(int empresa, int terceiro, int servico) const {
    if (empresa <= 0 || terceiro <= 0 || servico <= 0) return std::nullopt;
    Transaction leitura(db_.Connection(), DbContext::ReadOptions());
    const DbRows linhas = leitura.Query(
        "select BDNRDOC, BDDATASERV, BDHORASERV, BDDATAPAGSERV, BDVALORSERV, BDCODTPCC, BDCODTIPOSERV, BDPERCISS, "
        "BDDATACONTABILIZACAO "
        "from KPX_BASE_TSERVTERC where BDCODEMP = ? and BDCODTER = ? and BDCODSERV = ?",
        {empresa, terceiro, servico});
    leitura.Commit();
    if (linhas.rows.empty()) return std::nullopt;
    const DbRow& l = linhas.rows.front();
    TLancamentoServico s;
    s.empresa = empresa;
    s.terceiro = terceiro;
    s.servico = servico;
    s.documento = l[0].IsNull() ? std::string() : std::string(Trim(l[0].AsString()));
    s.data = l[1].AsDate();
    s.hora = std::string(Trim(l[2].AsString()));
    s.pagamento = l[3].AsDate();
    s.valor = l[4].AsCurrency();
    s.centroCusto = l[5].IsNull() ? 0 : l[5].AsInt32();
    s.tipoServico = l[6].IsNull() ? 0 : l[6].AsInt32();
    s.percentualIss = l[7].IsNull() ? Currency() : l[7].AsCurrency();
    if (!l[8].IsNull()) s.contabilizacao = l[8].AsDate();
    return s;
}

TDateTime_VEK TLancamentoServicoMGR::Select_Servico(int empresa, int terceiro, int servico) const {
    const auto s = getDadosServico(empresa, terceiro, servico);
    return s ? s->data : TDateTime_VEK();
}

TDateTime_VEK TLancamentoServicoMGR::getDataPagamentoServico(int empresa, int terceiro, int servico) const {
    const auto s = getDadosServico(empresa, terceiro, servico);
    return s ? s->pagamento : TDateTime_VEK();
}

std::string TLancamentoServicoMGR::Descricao(const TLancamentoServico& servico) {
    return servico.documento.empty() ? "Serviço " + std::to_string(servico.servico) : "Documento " + servico.documento;
}

}  // namespace pm
