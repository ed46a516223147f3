#include "platform/paycontrols/calculo/TRateioCalculo13.h"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "platform/core/TReferencia_VEK.h"
#include "platform/db/DbContext.h"
#include "platform/db/DbRows.h"
#include "platform/db/Filter.h"
#include "platform/db/Transaction.h"
#include "platform/paycontrols/calculo/RateioPorPesos.h"

namespace pm {
namespace {

struct TCentro {
    int centro = 0;
    int64_t tpcc = 0;
    Currency percentual;  // of 100, four decimals
};

// The header values split over the centres, as KPXF_EMP_T13SAL and KPXF_EMP_T13SAL_RAT name them.
constexpr std::array<const char*, 7> kValores{"BDLIQUIDO", "BDBINSS13", "BDINSS13", "BDBFGTS13",
                                              "BDFGTS13", "BDBIRRF13", "BDIRRF13"};

std::vector<TCentro> Centros(Transaction& t, int empresa, int colaborador, int referencia) {
    const DbRows linhas = t.Query(
        "select P.BDCODCENTRO, coalesce(P.BDCODTPCC, 0) as BDCODTPCC, coalesce(P.BDPERCFN, 0) as BDPERCFN"
        " from KPXF_EMP_TPREPFN P where P.BDCODEMP = ? and P.BDCODCOL = ? and P.BDDATAENTRADA ="
        " (select max(X.BDDATAENTRADA) from KPXF_EMP_TPREPFN X where X.BDCODEMP = P.BDCODEMP"
        " and X.BDCODCOL = P.BDCODCOL and X.BDDATAENTRADA <= ?) order by P.BDORDEM",
        {empresa, colaborador, TReferencia_VEK(referencia).GetUltDiaToDate()});
    std::vector<TCentro> centros;
    std::vector<Currency> pesos;
    for (size_t i = 0; i < linhas.rows.size(); ++i) {
        centros.push_back({linhas.At(i, "BDCODCENTRO").AsInt32(), linhas.At(i, "BDCODTPCC").AsInt64(), Currency()});
        pesos.push_back(linhas.At(i, "BDPERCFN").AsCurrency());
    }
    if (centros.empty()) return {TCentro{0, 0, Currency::FromInteger(100)}};
    // The shares as percentages of 100 to four decimals, adding up to 100.
    const auto percentuais = RateiaPorPesos(Currency::FromInteger(100), pesos);
    for (size_t i = 0; i < centros.size(); ++i) centros[i].percentual = percentuais[i];
    return centros;
}

std::vector<Currency> Partes(const DbValue& valor, const std::vector<TCentro>& centros) {
    std::vector<Currency> pesos;
    for (const auto& c : centros) pesos.push_back(c.percentual);
    return RateiaPorPesos(valor.IsNull() ? Currency() : valor.AsCurrency(), pesos);
}

bool MesmosCentros(Transaction& t, int empresa, int colaborador, int ref13, const std::vector<TCentro>& centros) {
    const DbRows gravados = t.Query("select BDCODCENTRO, BDCODTPCC, BDPERCENTUAL from KPXF_EMP_T13SAL_RAT"
                                    " where BDCODEMP = ? and BDCODCOL = ? and BDREF13 = ?"
                                    " order by BDCODCENTRO, BDCODTPCC",
                                    {empresa, colaborador, ref13});
    if (gravados.rows.size() != centros.size()) return false;
    auto ordenados = centros;
    std::sort(ordenados.begin(), ordenados.end(),
              [](const TCentro& a, const TCentro& b) { return std::pair(a.centro, a.tpcc) < std::pair(b.centro, b.tpcc); });
    for (size_t i = 0; i < ordenados.size(); ++i)
        if (gravados.At(i, "BDCODCENTRO").AsInt32() != ordenados[i].centro ||
            gravados.At(i, "BDCODTPCC").AsInt64() != ordenados[i].tpcc ||
            gravados.At(i, "BDPERCENTUAL").AsCurrency() != ordenados[i].percentual)
            return false;
    return true;
}

void Grava(Transaction& t, int empresa, int colaborador, int ref13, const DbRows& cabecalho, size_t linha,
           const std::vector<TCentro>& centros) {
    const DbParams chave{empresa, colaborador, ref13};
    t.Execute("delete from KPXF_EMP_TVERBA_13_RAT where BDCODEMP = ? and BDCODCOL = ? and BDREF13 = ?", chave);
    t.Execute("delete from KPXF_EMP_T13SAL_RAT where BDCODEMP = ? and BDCODCOL = ? and BDREF13 = ?", chave);

    std::vector<std::vector<Currency>> valores;
    for (const char* coluna : kValores) valores.push_back(Partes(cabecalho.At(linha, coluna), centros));
    std::string colunas;
    for (const char* coluna : kValores) colunas += std::string(", ") + coluna;
    const std::string insercao = "insert into KPXF_EMP_T13SAL_RAT (BDCODEMP, BDCODCOL, BDREF13, BDCODCENTRO, BDCODTPCC,"
                                 " BDPERCENTUAL" + colunas + ") values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)";
    for (size_t c = 0; c < centros.size(); ++c) {
        DbParams params{empresa, colaborador, ref13, centros[c].centro, centros[c].tpcc, centros[c].percentual};
        for (const auto& partes : valores) params.push_back(partes[c]);
        t.Execute(insercao, params);
    }

    const DbRows verbas = t.Query("select BDCODVER, BDREFV13, BDVALV13 from KPXF_EMP_TVERBA13"
                                  " where BDCODEMP = ? and BDCODCOL = ? and BDREF13 = ? order by BDCODVER",
                                  chave);
    for (size_t v = 0; v < verbas.rows.size(); ++v) {
        const auto partes = Partes(verbas.At(v, "BDVALV13"), centros);
        for (size_t c = 0; c < centros.size(); ++c)
            t.Execute("insert into KPXF_EMP_TVERBA_13_RAT (BDCODEMP, BDCODCOL, BDREF13, BDCODCENTRO, BDCODTPCC, BDCODVER,"
                      " BDPERCENTUAL, BDREFV13, BDVALV13) values (?, ?, ?, ?, ?, ?, ?, ?, ?)",
                      {empresa, colaborador, ref13, centros[c].centro, centros[c].tpcc, verbas.At(v, "BDCODVER"),
                       centros[c].percentual, verbas.At(v, "BDREFV13"), partes[c]});
    }
}

}  // namespace

int TRateioCalculo13::CalculaRateio(Transaction& transacao, const Filter& empresas, const Filter& colaboradores,
                                    int referencia) {
    const int ref13 = TReferencia_VEK(referencia).GetChave13Salario();
    const auto filtro = Filter(empresas).And(colaboradores).Render(db_.Schema().Table("KPXF_EMP_T13SAL"), "T");
    DbParams params{ref13};
    params.insert(params.end(), filtro.params.begin(), filtro.params.end());
    const DbRows calculos = transacao.Query(
        "select T.* from KPXF_EMP_T13SAL T where T.BDREF13 = ?" + (filtro.text.empty() ? "" : " and " + filtro.text) +
            " order by T.BDCODEMP, T.BDCODCOL",
        params);
    int rateados = 0;
    for (size_t i = 0; i < calculos.rows.size(); ++i) {
        const int empresa = calculos.At(i, "BDCODEMP").AsInt32();
        const int colaborador = calculos.At(i, "BDCODCOL").AsInt32();
        if (FVerificaTempo == TTipoControleExiste::tceExecutarSemCalculo &&
            transacao.Query("select first 1 1 from KPXF_EMP_T13SAL_RAT where BDCODEMP = ? and BDCODCOL = ? and BDREF13 = ?",
                            {empresa, colaborador, ref13})
                    .rows.size() > 0)
            continue;
        const auto centros = Centros(transacao, empresa, colaborador, referencia);
        if (FVerificaTempo == TTipoControleExiste::tceExecutarSeMudarProp &&
            MesmosCentros(transacao, empresa, colaborador, ref13, centros))
            continue;
        Grava(transacao, empresa, colaborador, ref13, calculos, i, centros);
        ++rateados;
    }
    return rateados;
}

}  // namespace pm
