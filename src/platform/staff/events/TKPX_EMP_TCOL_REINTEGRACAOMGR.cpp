/*
 * Selects an employee's KPX_EMP_TCOL_REINTEGRACAO rows that count for a competence and leaves them
 * open in the manager.
 */
#include "platform/staff/events/TKPX_EMP_TCOL_REINTEGRACAOMGR.h"

#include "platform/core/TReferencia_VEK.h"

namespace pm {

bool TKPX_EMP_TCOL_REINTEGRACAOMGR::Select_Calculo2(int company, int employee, int competence) {
    // BDDTEFEITORET matters only when BDDTEFEITO is null; a row with neither qualifies for any
    // competence.
    CommandText(
        "select R.* from KPX_EMP_TCOL_REINTEGRACAO R where R.BDCODEMP = ? and R.BDCODCOL = ?"
        " and (coalesce(R.BDDTEFEITO, R.BDDTEFEITORET) is null or coalesce(R.BDDTEFEITO, R.BDDTEFEITORET) <= ?)",
        CommandMode::Open, {company, employee, TReferencia_VEK(competence).GetUltDiaToDate()});
    return !IsEmpty();
}

}  // namespace pm
