/*
 * Opens the employee's union link in force at a competence and reports whether one was found.
 */
#include "platform/staff/managers/TRH_COL_VINCMGR.h"

#include "platform/staff/contract/RowInForce.h"

namespace pm {

bool TRH_COL_VINCMGR::Select_CadFichaIR(int empresa, int colaborador, int competencia) {
    // The competence is bound last, because RowInForce's condition follows the two keys.
    CommandText("select V.* from KPX_EMP_TCOL_VINC V where V.BDCODEMP = ? and V.BDCODCOL = ? and " +
                    RowInForce("KPX_EMP_TCOL_VINC", "V", {"BDCODEMP", "BDCODCOL"}, "BDREFCOL"),
                CommandMode::Open, {empresa, colaborador, CompetenciaDeBusca(competencia)});
    return !IsEmpty();
}

}  // namespace pm
