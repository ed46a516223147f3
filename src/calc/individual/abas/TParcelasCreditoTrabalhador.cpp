#include "calc/individual/abas/TParcelasCreditoTrabalhador.h"

#include "platform/dao/TDAOFactory.h"
#include "platform/paycontrols/calculo/DescontoConsignado.h"
#include "platform/paycontrols/calculo/TInfoParcelamentoCalculo.h"
#include "platform/staff/events/TKPX_EMP_TPARCELAMENTOSMGR.h"

namespace pm {
namespace {

TInfoParcelamentoCalculo::TItem Item(const TDAOFactory& p) {
    TInfoParcelamentoCalculo::TItem item;
    item.chave = TParcelasCreditoTrabalhador::Chave(p);
    item.FParcelaPI = p.FN("BDPARCELAPI").AsInteger();
    item.FContrato = p.FN("BDCONTRATOPAR").AsString();
    item.FBanco = p.FN("BDNOMBAN").AsString();
    item.FValorPI = p.FN("BDVALORPI").AsCurrency();
    return item;
}

}  // namespace

std::string TParcelasCreditoTrabalhador::Chave(const TDAOFactory& p) {
    const TDAOField& inicio = p.FN("BDDATAINI");
    return (inicio.IsNull() ? std::string() : inicio.AsDate().GetParseToStr(FmtYearMonthDay)) + "." +
           std::to_string(p.FN("BDREFINIPAR").AsInteger()) + "." + std::to_string(p.FN("BDREFPI").AsInteger()) + "." +
           std::to_string(p.FN("BDCODPARC").AsInteger()) + "." + std::to_string(p.FN("BDPARCELAPI").AsInteger());
}

void TParcelasCreditoTrabalhador::DoCalculoGravado(DbContext& db, int empresa, int colaborador, int referencia,
                                                   TInfoParcelamentoCalculo& info) {
    info.Clear();
    TKPX_EMP_TPARCELAMENTOSMGR parcelas(db, nullptr, false);
    parcelas.GetSelect_Calc_Individual_Novo(empresa, colaborador, referencia);
    for (parcelas.First(); !parcelas.Eof(); parcelas.Next()) {
        info.FMaximoPossivel = parcelas.FN("BDMAXIMOPAR").AsCurrency();
        info.FDescricaoDesc = parcelas.FN("BDDESCCALCPAR").AsString();
        auto item = Item(parcelas);
        item.FValorDesc = parcelas.FN("BDVALORDESC").AsCurrency();
        info.Add(std::move(item));
    }
}

void TParcelasCreditoTrabalhador::AposCalculo(TDAOFactory& parcelas, int referencia, Currency descontado,
                                              TInfoParcelamentoCalculo& info) {
    info.Clear();
    std::vector<std::optional<Currency>> valores;
    for (parcelas.First(); !parcelas.Eof(); parcelas.Next()) {
        if (!parcelas.FN("BDECONSIGNADO").AsFlag() || parcelas.FN("BDREFPI").AsInteger() != referencia) continue;
        info.FMaximoPossivel = parcelas.FN("BDMAXIMOPAR").AsCurrency();
        info.FDescricaoDesc = parcelas.FN("BDDESCCALCPAR").AsString();
        info.Add(Item(parcelas));
        const TDAOField& valor = parcelas.FN("BDVALORPI");
        valores.push_back(valor.IsNull() ? std::nullopt : std::optional(valor.AsCurrency()));
    }
    const std::vector<Currency> pagos = DistribuiDescontoConsignado(descontado, valores);
    for (int i = 0; i < info.Count(); ++i) info.Parcela(i).FValorDesc = pagos[static_cast<size_t>(i)];
}

}  // namespace pm
