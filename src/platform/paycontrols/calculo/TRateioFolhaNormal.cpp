#include "platform/paycontrols/calculo/TRateioFolhaNormal.h"

#include <array>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/TReferencia_VEK.h"
#include "platform/db/DbContext.h"
#include "platform/db/DbRows.h"
#include "platform/db/Filter.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/paycontrols/calculo/RateioPorPesos.h"

namespace pm {
namespace {

using Chave = std::pair<int, int>;  // company, employee

// The stored header's amounts and the columns of the payroll per order that take their parts.
constexpr std::array<std::pair<const char*, const char*>, 11> kValores{{
    {"BDLIQUIDO", "BDLIQUIDO"}, {"BDSALBASEFN", "BDSALBASEFT"}, {"BDBINSSFN", "BDBINSSFT"},
    {"BDINSSFN", "BDINSSFT"}, {"BDBFGTSFN", "BDBFGTSFT"}, {"BDFGTSFN", "BDFGTSFT"},
    {"BDBIRRFFN", "BDBIRRFFT"}, {"BDIRRFFN", "BDIRRFFT"}, {"BDSALFAMFN", "BDSALFAMFT"},
    {"BDBRAISFN", "BDBRAISFT"}, {"BDDEPFN", "BDDEPFT"},
}};

struct TOrdem {
    int ordem = 0;
    Currency peso;
};

Currency Valor(const DbValue& v) { return v.IsNull() ? Currency() : v.AsCurrency(); }

// The select of `colunas` from `tabela` (alias X) restricted by the filter and `extra`.
DbRows Consulta(Transaction& t, DbContext& db, const char* tabela, const std::string& colunas, const Filter& filtro,
                const std::string& extra, DbParams params) {
    const auto sql = filtro.Render(db.Schema().Table(tabela), "X");
    params.insert(params.end(), sql.params.begin(), sql.params.end());
    return t.Query("select " + colunas + " from " + std::string(tabela) + " X where " + extra +
                       (sql.text.empty() ? "" : " and " + sql.text) + " order by X.BDCODEMP, X.BDCODCOL",
                   params);
}

}  // namespace

int TRateioFolhaNormal::CalculaRateio(Transaction& t, const Filter& empresas, const Filter& colaboradores, int referencia) {
    const Filter filtro = Filter(empresas).And(colaboradores);
    std::string colunas = "X.BDCODEMP, X.BDCODCOL, X.BDDATAPGTOFN, X.BDALIQIRRFFN";
    for (const auto& [origem, destino] : kValores) colunas += std::string(", X.") + origem;
    const DbRows folhas = Consulta(t, db_, "KPXF_EMP_TFOLHANORMAL", colunas, filtro, "X.BDREFFN = ?", {referencia});
    if (folhas.rows.empty()) return 0;

    std::map<Chave, std::vector<TOrdem>> ordens;
    for (const DbRow& r : Consulta(t, db_, "KPXF_EMP_TPREPFN", "X.BDCODEMP, X.BDCODCOL, X.BDORDEM, coalesce(X.BDPERCFN, 0)",
                                   filtro,
                                   "X.BDDATAENTRADA = (select max(Y.BDDATAENTRADA) from KPXF_EMP_TPREPFN Y where "
                                   "Y.BDCODEMP = X.BDCODEMP and Y.BDCODCOL = X.BDCODCOL and Y.BDDATAENTRADA <= ?)",
                                   {TReferencia_VEK(referencia).GetUltDiaToDate()})
                              .rows)
        ordens[{r[0].AsInt32(), r[1].AsInt32()}].push_back({r[2].AsInt32(), r[3].AsCurrency()});
    std::map<Chave, std::set<int>> gravadas;
    for (const DbRow& r : Consulta(t, db_, "KPXF_EMP_TFOLHATOMADOR", "X.BDCODEMP, X.BDCODCOL, X.BDORDEM", filtro,
                                   "X.BDREFTOMADOR = ?", {referencia})
                              .rows)
        gravadas[{r[0].AsInt32(), r[1].AsInt32()}].insert(r[2].AsInt32());
    std::map<Chave, std::vector<const DbRow*>> verbas;
    const DbRows linhasVerbas = Consulta(t, db_, "KPXF_EMP_TVERBAFN", "X.BDCODEMP, X.BDCODCOL, X.BDCODVER, X.BDREFVFN, X.BDVALVFN",
                                         filtro, "X.BDREFFN = ?", {referencia});
    for (const DbRow& r : linhasVerbas.rows) verbas[{r[0].AsInt32(), r[1].AsInt32()}].push_back(&r);

    std::string destino = "BDCODEMP, BDCODCOL, BDORDEM, BDREFTOMADOR, BDDATAPGTOFT, BDALIQIRRFFT";
    std::string marcadores = "?, ?, ?, ?, ?, ?";
    for (const auto& [origem, coluna] : kValores) {
        destino += std::string(", ") + coluna;
        marcadores += ", ?";
    }
    const std::string chave = " where BDCODEMP = ? and BDCODCOL = ? and BDREFTOMADOR = ?";
    Statement cabecalho(t, "update or insert into KPXF_EMP_TFOLHATOMADOR (" + destino + ") values (" + marcadores +
                               ") matching (BDCODEMP, BDCODCOL, BDORDEM, BDREFTOMADOR)");
    Statement excluiVerbas(t, "delete from KPXF_EMP_TVERBATOMADOR" + chave);
    Statement excluiOrdem(t, "delete from KPXF_EMP_TFOLHATOMADOR" + chave + " and BDORDEM = ?");
    Statement verba(t, "insert into KPXF_EMP_TVERBATOMADOR (BDCODEMP, BDCODCOL, BDORDEM, BDREFTOMADOR, BDCODVER, "
                       "BDREFVFT, BDVALVFT) values (?, ?, ?, ?, ?, ?, ?)");

    int rateados = 0;
    for (const DbRow& folha : folhas.rows) {
        const Chave quem{folha[0].AsInt32(), folha[1].AsInt32()};
        const std::set<int>& jaGravadas = gravadas[quem];
        if (FVerificaTempo == TTipoControleExiste::tceExecutarSemCalculo && !jaGravadas.empty()) continue;
        const std::vector<TOrdem>& emVigor = ordens[quem];
        const DbParams k{quem.first, quem.second, referencia};
        excluiVerbas.Run(k);
        std::set<int> vigentes;
        for (const TOrdem& o : emVigor) vigentes.insert(o.ordem);
        for (int ordem : jaGravadas)
            if (!vigentes.contains(ordem)) excluiOrdem.Run({quem.first, quem.second, referencia, ordem});
        if (emVigor.empty()) continue;

        // The orders' percentages of 100 to four decimals, then every amount by them.
        std::vector<Currency> pesos;
        for (const TOrdem& o : emVigor) pesos.push_back(o.peso);
        const std::vector<Currency> percentuais = RateiaPorPesos(Currency::FromInteger(100), pesos);
        std::vector<std::vector<Currency>> partes;
        for (size_t i = 0; i < kValores.size(); ++i) partes.push_back(RateiaPorPesos(Valor(folha[4 + i]), percentuais));
        for (size_t o = 0; o < emVigor.size(); ++o) {
            DbParams linha{quem.first, quem.second, emVigor[o].ordem, referencia, folha[2], folha[3]};
            for (const auto& p : partes) linha.push_back(p[o]);
            cabecalho.Run(linha);
        }
        for (const DbRow* v : verbas[quem]) {
            const auto valores = RateiaPorPesos(Valor((*v)[4]), percentuais);
            for (size_t o = 0; o < emVigor.size(); ++o)
                verba.Run({quem.first, quem.second, emVigor[o].ordem, referencia, (*v)[2], (*v)[3], valores[o]});
        }
        ++rateados;
    }
    return rateados;
}

}  // namespace pm
