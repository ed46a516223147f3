/*
 * Opens the company register's record with one query keyed by company and exact competence. The
 * TEMPRESAS_REF row drives it, and each payroll parameter table is joined at its own latest
 * competence not after that row's, so the tables may answer from different months. The joins are
 * outer: a table with nothing that early gives nulls and does not drop the record.
 */
#include "platform/staff/company/TEmpresaCadastroMGR.h"

namespace pm {

// With a record of 202405 and parameter rows of 202401 and 202407, the 202401 ones are shown. The
// record itself has no such fallback: without a row of exactly `competencia` the result is empty.
bool TEmpresaCadastroMGR::SelectCadastro(int empresa, int competencia) {
    // The document is read as an expression: the register shows it masked, longer than the
    // stored digits, and it is never written through this cursor.
    CommandText(
        "select R.*, cast(E.BDCNPJEMP as varchar(20)) as BDCNPJEMP, C.BDPAGEMP, C.BDPAGEMPCONTR, "
        "C.BDARREDLIQEMP, C.BDESTOUROEMP, G.BDCODFPASTERC, G.BDALIQRAT, G.BDFAP, G.BDPISFOLHA, V.BDCODINSS, V.BDCODIR, "
        "case when coalesce(P.BDSENHAARQEMP, 0) > 0 then 'TRUE' else 'FALSE' end as BDSENHAARQEMP "
        "from TEMPRESAS_REF R "
        "left join TEMPRESAS E on E.BDCODEMP = R.BDCODEMP "
        "left join KPXF_BASE_TEMPCALC C on C.BDCODEMP = R.BDCODEMP and C.BDREFEMP = "
        "(select max(X.BDREFEMP) from KPXF_BASE_TEMPCALC X where X.BDCODEMP = R.BDCODEMP and X.BDREFEMP <= R.BDREFEMP) "
        "left join KPXF_BASE_TEMPGPS G on G.BDCODEMP = R.BDCODEMP and G.BDREFEMP = "
        "(select max(X.BDREFEMP) from KPXF_BASE_TEMPGPS X where X.BDCODEMP = R.BDCODEMP and X.BDREFEMP <= R.BDREFEMP) "
        "left join KPXF_BASE_TEMPVINC V on V.BDCODEMP = R.BDCODEMP and V.BDREFEMP = "
        "(select max(X.BDREFEMP) from KPXF_BASE_TEMPVINC X where X.BDCODEMP = R.BDCODEMP and X.BDREFEMP <= R.BDREFEMP) "
        "left join KPXF_BASE_TEMPPAR P on P.BDCODEMP = R.BDCODEMP and P.BDREFEMP = "
        "(select max(X.BDREFEMP) from KPXF_BASE_TEMPPAR X where X.BDCODEMP = R.BDCODEMP and X.BDREFEMP <= R.BDREFEMP) "
        "where R.BDCODEMP = ? and R.BDREFEMP = ?",
        CommandMode::Open, {empresa, competencia});
    return !IsEmpty();
}

}  // namespace pm
