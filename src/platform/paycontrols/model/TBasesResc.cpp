/*
 * Reads the FGTS figures of a termination and brings them into the form the fines are computed
 * from. DaRescisao runs the statement of SelectCalcMesResc and takes its columns by position, so
 * the select list and the indexes must change together. The fines are not read: the getters work
 * them out from the bases and percentages, and AtualizaTabelaKQMB writes the result to the
 * postings.
 */
#include "platform/paycontrols/model/TBasesResc.h"

#include "platform/dao/GetDataFGTSDigital.h"
#include "platform/dao/TDAOFactory.h"
#include "platform/db/DbContext.h"
#include "platform/db/DbRows.h"
#include "platform/db/Transaction.h"
#include "platform/paycontrols/model/TBasesGRRF.h"

namespace pm {

SqlCommand TBasesResc::SelectCalcMesResc(int empresa, int colaborador, int referencia) {
    // BDCALCRESC comes as trimmed text because DaRescisao compares it with exactly 'TRUE'.
    return {"select GRRF.BDFGTSMESANT, (coalesce(GRRF.BDFGTSMES, 0) + coalesce(GRRF.BDFGTSIND, 0) + coalesce(GRRF.BDFGTS13, 0)) "
            "as BDFGTSMES, GRRF.BDSALDO, GRRF.BDPERCMULTA40, trim(cast(case when ((coalesce(GRRF.BDFGTSMES, 0) + "
            "coalesce(GRRF.BDFGTSIND, 0) + coalesce(GRRF.BDFGTS13, 0)) <> 0) then 'TRUE' else 'FALSE' end as varchar(5))) "
            "as BDCALCRESC, GRRF.BDPERCMULTA10 from KPXF_EMP_VAL_GRRF(?, ?, ?, ?, 0) GRRF",
            {empresa, colaborador, referencia, referencia}};
}

TBasesResc TBasesResc::DaRescisao(DbContext& db, int empresa, int colaborador, int referencia) {
    Transaction leitura(db.Connection(), DbContext::ReadOptions());
    TBasesResc b = DaRescisao(leitura, empresa, colaborador, referencia);
    leitura.Commit();
    return b;
}

TBasesResc TBasesResc::DaRescisao(Transaction& leitura, int empresa, int colaborador, int referencia) {
    const SqlCommand mes = SelectCalcMesResc(empresa, colaborador, referencia);
    const DbRows valores = leitura.Query(mes.sql, mes.params);
    const DbRows rescisao = leitura.Query(
        "select BDBASEMULTAFGTS, BDCALCFGTSMESANT from KPX_EMP_TRESCISAO where BDCODEMP = ? and BDCODCOL = ?", {empresa, colaborador});
    TBasesResc b;
    // Without both rows the result stays all zero, with FTemRescisao false.
    if (valores.rows.empty() || rescisao.rows.empty()) return b;
    const DbRow& v = valores.rows.front();
    const DbRow& r = rescisao.rows.front();
    const auto valor = [](const DbValue& x) { return x.IsNull() ? Currency() : x.AsCurrency(); };
    b.FTemRescisao = v[4].AsString() == "TRUE";
    b.FTemFGTSMesAnterior = !r[1].IsNull() && r[1].AsFlag();
    b.FFGTSMes = valor(v[1]);
    b.FFGTSMesAnterior = b.FTemFGTSMesAnterior ? valor(v[0]) : Currency();
    b.FPercMulta40 = valor(v[3]);
    if (referencia < TBasesGRRF::kFimMulta10) b.FPercMulta10 = valor(v[5]);
    const Currency base = valor(r[0]);
    // A positive stored base wins over the stored balance. With base 10000, month 300 and previous
    // month 200, the balance becomes 9500, and GetBaseGRRF adds up to 10000 again. The 13th salary
    // goes in as zero because BDFGTSMES already contains it; passing it would deduct it twice.
    if (base.Sign() > 0) {
        b.FBaseRescisao = base;
        b.FSaldoFGTS = SaldoRescisorio(base, b.FFGTSMes, b.FFGTSMesAnterior, Currency());
    } else {
        // With no base stored the sum runs the other way: the base is built from the balance and
        // the deposits.
        b.FSaldoFGTS = valor(v[2]);
        b.FBaseRescisao = b.FSaldoFGTS + b.FFGTSMes + b.FFGTSMesAnterior;
    }
    return b;
}

bool TBasesResc::EmFGTSDigital(DbContext& db, int empresa, int referencia) {
    const TDateTime_VEK inicio = GetDataFGTSDigital(db, empresa);
    // A company with no recorded start is compared with 202403, so 202402 gives false and 202403
    // true.
    return referencia >= (inicio.IsEmpty() ? kInicioNacionalFGTSDigital : inicio.GetAnoMes());
}

TBasesResc::TFGTS13DoMes TBasesResc::FGTS13DoMes(Transaction& t, int empresa, int colaborador, int referencia, bool fgtsDigital) {
    // One row per table, advances (0) before full salaries (1). Only the first row is read, so
    // when both exist the full salary is left out of the total.
    const DbRows r = t.Query(
        "select sum(D.VALORES13) as VALORES13, D.BDTABELA from (select A.BDFGTSA13 as VALORES13, 0 as BDTABELA from "
        "KPXF_EMP_TA13SAL A where A.BDCODEMP = ? and A.BDCODCOL = ? and A.BDREFA13 = ? union all select S.BDFGTS13, 1 from "
        "KPXF_EMP_T13SAL S where S.BDCODEMP = ? and S.BDCODCOL = ? and S.BDREF13 = ?) D group by D.BDTABELA order by D.BDTABELA",
        {empresa, colaborador, referencia, empresa, colaborador, referencia});
    TFGTS13DoMes d;
    const Currency soma = r.rows.empty() || r.rows.front()[0].IsNull() ? Currency() : r.rows.front()[0].AsCurrency();
    // Set before the early return, so the kind of payroll is told even when the amounts stay zero.
    d.adiantamento = r.rows.empty() || r.rows.front()[1].AsInt32() == 0;
    if (soma.Sign() <= 0 || !fgtsDigital) return d;
    d.total = soma;
    if (!d.adiantamento) d.integral = soma;
    return d;
}

bool TBasesResc::VerificaSeJaHouveContabilizacao(Transaction& t, int empresa, int referencia, int colaborador) {
    return !t.Query("select first 1 1 from KQMB_EMP_TLAN_ONLINE where BDCODEMP = ? and BDREF = ? and BDCODCOL = ? and "
                    "BDTIPOINT = 200",
                    {empresa, referencia, colaborador})
                .rows.empty();
}

uint64_t TBasesResc::AtualizaTabelaKQMB(Transaction& t, int empresa, int referencia, int colaborador) const {
    // Narrower than the check in VerificaSeJaHouveContabilizacao, which ignores BDFORMULA:
    // postings may exist and this still change none.
    return t.Execute("update KQMB_EMP_TLAN_ONLINE set BDVALOR = ? where BDCODEMP = ? and BDREF = ? and BDCODCOL = ? and "
                     "BDTIPOINT = 200 and BDFORMULA = 'MULTAFGTS'",
                     {GetTotalFGTS40(), empresa, referencia, colaborador});
}

}  // namespace pm
