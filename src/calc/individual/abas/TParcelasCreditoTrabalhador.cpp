#include "calc/individual/abas/TParcelasCreditoTrabalhador.h"

#include <algorithm>

#include "platform/dao/TDAOFactory.h"
#include "platform/paycontrols/calculo/DescontoConsignado.h"
#include "platform/paycontrols/model/TInfoParcelamentoCalculo.h"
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

void Maximo(const TDAOFactory& p, const TParcelasCreditoTrabalhador::TColunasMaximo& colunas,
            TInfoParcelamentoCalculo& info) {
    info.FMaximoPossivel = p.FN(colunas.maximo).AsCurrency();
    info.FDescricaoDesc = p.FN(colunas.descricao).AsString();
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
        Maximo(parcelas, kFolha, info);
        auto item = Item(parcelas);
        item.FValorDesc = parcelas.FN("BDVALORDESC").AsCurrency();
        info.Add(std::move(item));
    }
}

void TParcelasCreditoTrabalhador::DoFeriasGravadas(DbContext& db, int empresa, int colaborador, int referencia,
                                                   TInfoParcelamentoCalculo& info) {
    info.Clear();
    TKPX_EMP_TPARCELAMENTOSMGR parcelas(db, nullptr, false);
    parcelas.GetSelect_Calc_Individual_Novo(empresa, colaborador, referencia);
    std::vector<Currency> valores;
    for (parcelas.First(); !parcelas.Eof(); parcelas.Next()) {
        Maximo(parcelas, kFerias, info);
        info.Add(Item(parcelas));
        valores.push_back(info.Parcela(info.Count() - 1).FValorPI);
    }
    const std::vector<Currency> descontos = DistribuiAteOMaximo(valores, info.FMaximoPossivel);
    for (int i = 0; i < info.Count(); ++i) info.Parcela(i).FValorDesc = descontos[static_cast<size_t>(i)];
}

std::vector<Currency> TParcelasCreditoTrabalhador::DistribuiAteOMaximo(const std::vector<Currency>& parcelas,
                                                                       Currency maximo) {
    Currency soma;
    for (const Currency& p : parcelas) soma += p;
    std::vector<std::optional<Currency>> valores(parcelas.begin(), parcelas.end());
    return DistribuiDescontoConsignado(std::min(soma, maximo), valores);
}

void TParcelasCreditoTrabalhador::AposCalculo(TDAOFactory& parcelas, int referencia, Currency descontado,
                                              TInfoParcelamentoCalculo& info, const TColunasMaximo& colunas) {
    info.Clear();
    std::vector<std::optional<Currency>> valores;
    for (parcelas.First(); !parcelas.Eof(); parcelas.Next()) {
        if (!parcelas.FN("BDECONSIGNADO").AsFlag() || parcelas.FN("BDREFPI").AsInteger() != referencia) continue;
        Maximo(parcelas, colunas, info);
        info.Add(Item(parcelas));
        const TDAOField& valor = parcelas.FN("BDVALORPI");
        valores.push_back(valor.IsNull() ? std::nullopt : std::optional(valor.AsCurrency()));
    }
    const std::vector<Currency> pagos = DistribuiDescontoConsignado(descontado, valores);
    for (int i = 0; i < info.Count(); ++i) info.Parcela(i).FValorDesc = pagos[static_cast<size_t>(i)];
}

}  // namespace pm
