#include "platform/paycontrols/guias/TGPSFunRuralEmitidosMGR.h"

#include <map>
#include <string>

#include "platform/core/TReferencia_VEK.h"
#include "platform/db/DbContext.h"
#include "platform/db/DbRows.h"
#include "platform/db/Transaction.h"
#include "platform/paycontrols/guias/CondicaoCodigos.h"
#include "platform/paycontrols/notas/TLancamentoNFProdRuralMGR.h"

namespace pm {
namespace {

constexpr int kCompra = 1, kVenda = 2;

struct Contribuicao {
    Currency valorNotas, inss, senar;
};

// Each invoice's contributions, by company, operation and (when one guide per invoice) number.
std::map<std::tuple<int, int, std::string>, Contribuicao> PorGuia(Transaction& t, const std::vector<int>& empresas, int referencia,
                                                                  const std::string& nota) {
    std::string sql =
        "select BDCODEMP, coalesce(BDCODTER, 0), coalesce(BDNOTAFISCAL, ''), coalesce(BDVALNF, 0), coalesce(BDPERCFPASNF, 0), "
        "coalesce(BDPERCRAT, 0), coalesce(BDPERCTERC, 0) from KPXF_EMP_TNFPRODRURAL where BDREFNF = ?";
    DbParams p{referencia};
    sql += CondicaoCodigos("BDCODEMP", empresas, p);
    if (!nota.empty()) {
        sql += " and trim(BDNOTAFISCAL) = ?";
        p.emplace_back(nota);
    }
    std::map<std::tuple<int, int, std::string>, Contribuicao> guias;
    for (const DbRow& r : t.Query(sql, p).rows) {
        // An invoice that names a producer is a purchase from him; one without, the company's sale.
        const int quota = r[1].AsInt32() > 0 ? kCompra : kVenda;
        Contribuicao& c = guias[{r[0].AsInt32(), quota, nota.empty() ? std::string() : r[2].AsString()}];
        const Currency valor = r[3].AsCurrency();
        c.valorNotas += valor;
        c.inss += TLancamentoNFProdRuralMGR::ContribuicaoNota(valor, r[4].AsCurrency()) +
                  TLancamentoNFProdRuralMGR::ContribuicaoNota(valor, r[5].AsCurrency());
        c.senar += TLancamentoNFProdRuralMGR::ContribuicaoNota(valor, r[6].AsCurrency());
    }
    return guias;
}

}  // namespace

std::vector<std::string> TGPSFunRuralEmitidosMGR::TextosEmissao() { return {"Todas", "Compra", "Venda"}; }

TGPSFunRuralEmitidosMGR::TotalFunRural TGPSFunRuralEmitidosMGR::TotalDaCompetencia(Transaction& t, int empresa, int referencia) {
    TotalFunRural total;
    for (const auto& [chave, c] : PorGuia(t, {empresa}, referencia, {}))
        (std::get<1>(chave) == kCompra ? total.compra : total.venda) += c.inss + c.senar;
    return total;
}

std::vector<TGuiaEmitida> TGPSFunRuralEmitidosMGR::CalculaGuias(Transaction& t, const TFiltroGuia& filtro) {
    std::vector<TGuiaEmitida> guias;
    for (const auto& [chave, c] : PorGuia(t, filtro.empresas, filtro.referencia, filtro.notaFiscal)) {
        const auto& [empresa, quota, nota] = chave;
        if (filtro.emissao != static_cast<int>(TTipoEmiNFGPSFunRural::Todas) && filtro.emissao != quota) continue;
        if (c.inss.IsZero() && c.senar.IsZero()) continue;
        TGuiaEmitida g;
        g.empresa = empresa;
        g.tipo = TTipoGuiaEmitida::GPSFunRural;
        g.referencia = filtro.referencia;
        g.codigoReceita = "2607";
        // One guide per operation: the purchases' and the sales' are paid apart.
        g.chave = (quota == kCompra ? "C" : "V") + (nota.empty() ? std::string() : ":" + nota);
        g.quota = quota;
        g.periodo = TReferencia_VEK(filtro.referencia).GetPriDiaToDate();
        g.vencimento = VencimentoLegalGuia(g.tipo, g.referencia);
        g.identificador = CNPJEmpresa(t, empresa);
        g.base = c.valorNotas;
        g.valor = c.inss;
        g.outrasEntidades = c.senar;
        guias.push_back(std::move(g));
    }
    return guias;
}

}  // namespace pm
