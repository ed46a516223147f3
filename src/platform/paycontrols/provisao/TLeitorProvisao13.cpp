#include "platform/paycontrols/provisao/TLeitorProvisao13.h"

#include <algorithm>
#include <string>

#include "platform/core/TReferencia_VEK.h"
#include "platform/db/DbContext.h"
#include "platform/db/DbRows.h"
#include "platform/db/Transaction.h"
#include "platform/paycontrols/model/ConsultaDaEmpresa.h"

namespace pm {
namespace {

constexpr const char* kClasseFeriasAdiantadas = "6.003";
constexpr int kProvento = 0;  // TTipoCodVerba::Provento

TEncargos Encargos(const DbRow& r, size_t de) {
    return {r[de].AsCurrency(),     r[de + 1].AsCurrency(), r[de + 2].AsCurrency(),
            r[de + 3].AsCurrency(), r[de + 4].AsCurrency(), r[de + 5].AsCurrency()};
}

// The accrual's columns of one line kept for the month after, from `de` on.
constexpr const char* kColunasAnterior =
    "BDLINHAP13, coalesce(BDPROPP13, 0), coalesce(BDSALBASEP13, 0) + coalesce(BDADICIONAISP13, 0) + "
    "coalesce(BDMEDIASP13, 0), coalesce(BDVLR13SALP13, 0), coalesce(BDFGTSP13, 0), coalesce(BDINSSP13, 0), "
    "coalesce(BDTERCFPASP13, 0), coalesce(BDCNAERATP13, 0), coalesce(BDRATAPOP13, 0), coalesce(BDPISP13, 0)";

void SomaAnterior(TProvisao13Anterior& a, const DbRow& r, size_t de) {
    a.existe = true;
    if (r[de].AsInt32() == lp13Decimo) {
        a.avos = static_cast<int>(r[de + 1].AsCurrency().IntegerPart());
        a.base = r[de + 2].AsCurrency();
        a.devido = r[de + 3].AsCurrency();
        a.encargosDevido = Encargos(r, de + 4);
    } else {
        a.saldo = r[de + 3].AsCurrency();
        a.encargosSaldo = Encargos(r, de + 4);
    }
}

// The sums of a query grouped by employee (first column), by employee.
std::map<int, Currency> TotalPorColaborador(const DbRows& linhas) {
    std::map<int, Currency> somas;
    for (const DbRow& r : linhas.rows)
        if (!r[1].IsNull()) somas[r[0].AsInt32()] += r[1].AsCurrency();
    return somas;
}

Currency De(const std::map<int, Currency>& somas, int colaborador) {
    const auto s = somas.find(colaborador);
    return s == somas.end() ? Currency() : s->second;
}

}  // namespace

TProvisao13Anterior TLeitorProvisao13::LeAnterior(Transaction& t, int empresa, int colaborador, int referencia) {
    TProvisao13Anterior a;
    for (const DbRow& r : t.Query(std::string("select ") + kColunasAnterior +
                                      " from KPXF_EMP_TPROVISAO13 where BDCODEMP = ? and BDCODCOL = ? and BDREFP13 = ? and "
                                      "BDLINHAP13 in (?, ?)",
                                  {empresa, colaborador, referencia, static_cast<int>(lp13Decimo), static_cast<int>(lp13Saldo)})
                              .rows)
        SomaAnterior(a, r, 0);
    return a;
}

TLeitorProvisao13::TMeses TLeitorProvisao13::LeMeses(Transaction& t, int empresa, int colaborador) const {
    const int referencia = referencia_;
    const int anterior = TReferencia_VEK(referencia).AddMonths(-1).GetAnoMesDB();
    const int janeiro = referencia / 100 * 100 + 1;
    TMeses meses;
    for (const DbRow& r :
         ConsultaDaEmpresa(t,
                           "select T.BDCODCOLDEST, T.BDCODEMPORIG, T.BDCODCOLORIG, C.BDDATAADMCOL from "
                           "KPX_EMP_TTRANSCOL T left join KPX_EMP_TCOLCON C on C.BDCODEMP = T.BDCODEMPORIG and "
                           "C.BDCODCOL = T.BDCODCOLORIG where T.BDCODEMPDEST = ?{} and T.BDREFTRF = ?",
                           "T.BDCODCOLDEST", empresa, colaborador, {referencia})
             .rows) {
        TMes& m = meses[r[0].AsInt32()];
        if (m.transferidoEntrada) continue;  // the first transfer of the month, as one row is read
        m.transferidoEntrada = true;
        m.empresaOrigem = r[1].AsInt32();
        m.colaboradorOrigem = r[2].AsInt32();
        if (!r[3].IsNull()) m.admissaoOrigem = r[3].AsDate();
    }
    for (const DbRow& r :
         ConsultaDaEmpresa(t,
                           "select distinct BDCODCOLORIG from KPX_EMP_TTRANSCOL where BDCODEMPORIG = ?{} and "
                           "BDREFTRF = ? and BDCODEMPDEST is not null",
                           "BDCODCOLORIG", empresa, colaborador, {referencia})
             .rows)
        meses[r[0].AsInt32()].transferidoSaida = true;
    // the accrual of the same year's month before
    if (anterior / 100 == referencia / 100)
        for (const DbRow& r :
             ConsultaDaEmpresa(t,
                               std::string("select BDCODCOL, ") + kColunasAnterior +
                                   " from KPXF_EMP_TPROVISAO13 where BDCODEMP = ?{} and BDREFP13 = ? and "
                                   "BDLINHAP13 in (?, ?)",
                               "BDCODCOL", empresa, colaborador,
                               {anterior, static_cast<int>(lp13Decimo), static_cast<int>(lp13Saldo)})
                 .rows)
            SomaAnterior(meses[r[0].AsInt32()].anterior, r, 1);

    // The 13th paid in the month: its advances, the advance paid with a vacation and the 13th
    // salary itself less the year's advances it settled.
    const auto adiantamentos = [&](int de, int ate) {
        return TotalPorColaborador(
            ConsultaDaEmpresa(t,
                              "select V.BDCODCOL, sum(V.BDVALVA13) from KPXF_EMP_TVERBAA13 V join KPX_BASE_TVERBAS "
                              "B on B.BDCODVER = V.BDCODVER where V.BDCODEMP = ?{} and V.BDREFA13 between ? and ? "
                              "and B.BDTIPOCODVER = ? group by V.BDCODCOL",
                              "V.BDCODCOL", empresa, colaborador, {de, ate, kProvento}));
    };
    const auto comFerias = [&](int de, int ate) {
        return TotalPorColaborador(
            ConsultaDaEmpresa(t,
                              "select V.BDCODCOL, sum(V.BDVALVFE) from KPXF_EMP_TVERBAFE V join KPX_EMP_TFERIAS F "
                              "on F.BDCODEMP = V.BDCODEMP and F.BDCODCOL = V.BDCODCOL and F.BDINIPERAQUISFE = "
                              "V.BDINIPERAQUISFE and F.BDCODFE = V.BDCODFE join KPX_BASE_TVERBAS B on B.BDCODVER = "
                              "V.BDCODVER where V.BDCODEMP = ?{} and F.BDREFPAGFE between ? and ? and B.BDCLAVER "
                              "starting with ? group by V.BDCODCOL",
                              "V.BDCODCOL", empresa, colaborador, {de, ate, std::string(kClasseFeriasAdiantadas)}));
    };
    for (const auto& [col, valor] : adiantamentos(referencia, referencia)) meses[col].pagoNoMes += valor;
    for (const auto& [col, valor] : comFerias(referencia, referencia)) meses[col].pagoNoMes += valor;
    const DbRows decimos =
        ConsultaDaEmpresa(t,
                          "select BDCODCOL, coalesce(BDBRAIS13, 0) from KPXF_EMP_T13SAL where BDCODEMP = ?{} and "
                          "BDREF13 = ? and coalesce(extract(year from BDDATAPGTO13) * 100 + extract(month from "
                          "BDDATAPGTO13), BDREF13) = ?",
                          "BDCODCOL", empresa, colaborador, {referencia / 100 * 100 + 12, referencia});
    if (!decimos.rows.empty()) {
        const std::map<int, Currency> adiantamentosDoAno = adiantamentos(janeiro, referencia);
        const std::map<int, Currency> comFeriasDoAno = comFerias(janeiro, referencia);
        for (const DbRow& r : decimos.rows) {
            const int col = r[0].AsInt32();
            meses[col].pagoNoMes +=
                std::max(Currency(), r[1].AsCurrency() - (De(adiantamentosDoAno, col) + De(comFeriasDoAno, col)));
        }
    }
    // the exposure occurrence in force: the last row of each employee up to the competence
    for (const DbRow& r :
         ConsultaDaEmpresa(t,
                           "select BDCODCOL, coalesce(BDOCORRENCIACOL, 0) from KPXF_EMP_TCOLCON_FGTSGPS where "
                           "BDCODEMP = ?{} and BDREFCOL <= ? order by BDCODCOL, BDREFCOL",
                           "BDCODCOL", empresa, colaborador, {referencia})
             .rows)
        meses[r[0].AsInt32()].ocorrencia = r[1].AsInt32();
    return meses;
}

}  // namespace pm
