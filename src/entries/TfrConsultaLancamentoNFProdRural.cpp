/*
 * Describes the rural producers' invoice list, with its contribution percentages, to
 * TfrConsultaNotasFiscaisPadrao through one static descriptor that also creates the manager and
 * runs its query.
 */
#include "entries/TfrConsultaLancamentoNFProdRural.h"

#include "platform/paycontrols/notas/TLancamentoNFProdRuralMGR.h"

namespace pm {

namespace {

const TDescritorConsultaNF& DescritorConsultaProdRural() {
    // The query is getConsultaNFCont, the same name the participants' list uses, but here it is
    // called on TLancamentoNFProdRuralMGR after an unchecked cast, so the creating callback must
    // keep returning that type. BDPERCTERC stands both among the columns and in the closing list,
    // so renaming the column means changing both.
    static const TDescritorConsultaNF d{
        "Consulta de lançamentos de notas fiscais de produtores rurais",
        "TfrLancamentoNFProdRural",
        {{"BDCODEMP", "Cód. empresa"},
          {"BDCHAVE", "Chave"},
          {"BDREFNF", "Referência"},
          {"BDTIPONF", "Tipo da nota"},
          {"BDCODTER", "Produtor rural"},
          {"BDNOMTER", "Nome produtor rural"},
          {"BDSERIENF", "Série"},
          {"BDNOTAFISCAL", "Nota fiscal"},
          {"BDEMISSAONF", "Data emissão"},
          {"BDVALNF", "Valor da nota"},
          {"BDPERCFPASNF", "INSS (%)"},
          {"BDPERCRAT", "Gilrat (%)"},
          {"BDPERCTERC", "Senar (%)"},
          {"BDDESCAQUIRUR", "Aquisição de produtor rural"},
          {"BDDESCRICAO", "Tipo de integração"}},
        [](DbContext& db, TComponent* owner) -> std::unique_ptr<TLancamentoPadraoNFRHMGR> {
            return TLancamentoNFProdRuralMGR::CreateMgr(db, owner, false);
        },
        [](TLancamentoPadraoNFRHMGR& dao, int empresa) { static_cast<TLancamentoNFProdRuralMGR&>(dao).getConsultaNFCont(empresa); },
        {"Pessoa física", "Pessoa jurídica"},
        true,
        false,
        {"BDPERCTERC"}};
    return d;
}

}  // namespace

TfrConsultaLancamentoNFProdRural::TfrConsultaLancamentoNFProdRural(TComponent* owner)
    : TfrConsultaNotasFiscaisPadrao(owner, DescritorConsultaProdRural()) {}

}  // namespace pm
