/*
 * Loads a company's agreement, tells what it still lacks for a complement, and reads the lawyers'
 * fees paid under it. fValidacaoADC goes through Busca and so moves this manager to the agreement,
 * while the two fee methods query in a read transaction of their own and leave the position as it
 * was.
 */
#include "platform/paycontrols/verbas/TKPX_EMP_TACCONVMGR.h"

#include <charconv>

#include "platform/db/DbContext.h"
#include "platform/db/DbRows.h"
#include "platform/db/Transaction.h"

namespace pm {
namespace {


// The whole text must be a number: "12" gives 12, while "", "12a", " 12" and a value too large for
// int give 0.
int CodigoDoTexto(const std::string& texto) {
    int valor = 0;
    const auto [fim, erro] = std::from_chars(texto.data(), texto.data() + texto.size(), valor);
    return erro == std::errc() && fim == texto.data() + texto.size() ? valor : 0;
}

}  // namespace

std::optional<TAcordoColetivo> TKPX_EMP_TACCONVMGR::Busca(int empresa, int codigo) {
    Select(Filter().Where("BDCODEMP", empresa).Where("BDCODACCONV", codigo));
    if (IsEmpty()) return std::nullopt;
    TAcordoColetivo a;
    a.empresa = empresa;
    a.codigo = codigo;
    a.descricao = FN("BDDESCACCONV").AsString();
    a.tipoFC = FN("BDTIPOFC").AsInteger();
    a.tipoAcordo = FN("BDCODTPACCONV").AsInteger();
    a.assinatura = FN("BDDTACCONV").AsDate();
    a.efeito = FN("BDDTEFACCONV").AsDate();
    a.efeitoFim = FN("BDDTEFACCONVFIM").AsDate();
    a.pagamentoAcordo = FN("BDCOMPACCONV").AsDate();
    a.pagamentoObrigacao = FN("BDDTPGTOBRICONV").AsDate();
    a.pagamento = FN("BDPAGAMENTO").AsInteger();
    a.competencia = FN("BDCOMPETENCIA").AsInteger();
    a.tipoProcesso = FN("BDTIPOPROCESSO").AsInteger();
    a.numeroProcesso = FN("BDNUMPROCESSO").AsString();
    a.descricaoRRA = FN("BDDESCRRA").AsString();
    a.despesasJudiciais = FN("BDTOTALDESPJDC").AsCurrency();
    return a;
}

// A complement needs to know from the register when the agreement takes effect, when it was
// signed, its kind and how it is paid: inside which normal payroll, or on which date.
std::string TKPX_EMP_TACCONVMGR::fValidacaoADC(const std::string& empresa, const std::string& codigo, int pagamento) {
    const std::optional<TAcordoColetivo> a = Busca(CodigoDoTexto(empresa), CodigoDoTexto(codigo));
    if (!a) return "ADC não cadastrado";
    // Only a negative `pagamento` falls back to the register; 0 counts as given and is reported as
    // a missing payment kind.
    const int forma = pagamento < 0 ? a->pagamento : pagamento;
    std::string falta;
    const auto exige = [&](bool tem, const char* campo) {
        if (!tem) falta += (falta.empty() ? "" : ", ") + std::string(campo);
    };
    exige(a->tipoAcordo > 0, "tipo do acordo");
    exige(!a->assinatura.IsEmpty(), "data do acordo");
    exige(!a->efeito.IsEmpty(), "data de efeito");
    exige(forma > 0, "tipo de pagamento");
    // Kinds 1 and 2 need the competence, higher ones the payment date. With `pagamento` -1 and 2
    // in the register, the competence is required. Without a kind neither is asked for.
    if (forma == 1 || forma == 2) exige(a->competencia > 0, "competência de pagamento");
    else if (forma > 0) exige(!a->pagamentoAcordo.IsEmpty(), "data de pagamento");
    return falta;
}

Currency TKPX_EMP_TACCONVMGR::DespesasAdvogado(int empresa, int codigo) {
    Transaction leitura(Db().Connection(), DbContext::ReadOptions());
    // The lowest BDSEQADV decides: if that lawyer's value is null the result is 0, and the next
    // one is not tried.
    const DbRows r = leitura.Query("select first 1 BDVALORPAGO from KPX_EMP_TACCONV_ADV where BDCODEMP = ? and BDCODACCONV = ? "
                                   "order by BDSEQADV",
                                   {empresa, codigo});
    leitura.Commit();
    return r.rows.empty() || r.rows.front()[0].IsNull() ? Currency() : r.rows.front()[0].AsCurrency();
}

Currency TKPX_EMP_TACCONVMGR::TotalDespesasAdvogados(int empresa, int codigo) {
    Transaction leitura(Db().Connection(), DbContext::ReadOptions());
    const DbRows r = leitura.Query("select sum(BDVALORPAGO) from KPX_EMP_TACCONV_ADV where BDCODEMP = ? and BDCODACCONV = ?",
                                   {empresa, codigo});
    leitura.Commit();
    // A sum over no rows still returns one row, holding null, so the null test is what gives 0
    // here.
    return r.rows.empty() || r.rows.front()[0].IsNull() ? Currency() : r.rows.front()[0].AsCurrency();
}

}  // namespace pm
