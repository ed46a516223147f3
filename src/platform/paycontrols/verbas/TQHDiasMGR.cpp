/*
 * Adds up the quantities of an employee's level-4 class 9 pay items in one month's stored payroll;
 * the rows are read in a single transaction, then classified and summed in memory.
 */
#include "platform/paycontrols/verbas/TQHDiasMGR.h"

#include "platform/db/DbContext.h"
#include "platform/db/DbRows.h"
#include "platform/db/Transaction.h"
#include "platform/paycontrols/verbas/HorasMinutos.h"
#include "platform/staff/contract/ClasseVerba.h"

namespace pm {

std::array<Currency, 3> TQHDiasMGR::GetHorasNoturnas(DbContext& db, int empresa, int colaborador, int anoMes, bool horasRelogio) {
    Transaction t(db.Connection(), DbContext::ReadOptions());
    const DbRows r = t.Query(
        "select V.BDCLAVER, I.BDREFVFN from KPXF_EMP_TVERBAFN I join KPX_BASE_TVERBAS V on V.BDCODVER = I.BDCODVER "
        "where I.BDCODEMP = ? and I.BDCODCOL = ? and I.BDREFFN = ?",
        {empresa, colaborador, anoMes});
    t.Commit();
    Currency horas;
    for (const DbRow& l : r.rows) {
        // the night premium (level-4 class 9), as the receipt classifies it
        if (l[0].IsNull() || l[1].IsNull() || StringToClasseVerbaNivel4(l[0].AsString()) != 9) continue;
        const Currency q = l[1].AsCurrency();
        // Clock quantities become minutes before summing, as their decimals don't add up as hours:
        // 7.20 gives 440 minutes, then 7.3333. Each item is rounded separately.
        horas += horasRelogio ? Currency::FromInteger(MinutosDeHoras(q)).DividedBy(60, 4, RoundingRule::HalfUp) : q;
    }
    return {horas, horas, horas};
}

}  // namespace pm
