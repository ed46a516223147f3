/*
 * Reads the verbas of one stored payroll, either by code alone or joined to the register.
 */
#include "platform/paycontrols/verbas/TVerbaFNMGR.h"

namespace pm {

void TVerbaFNMGR::Select_Calc(int codEmp, int codCol, int refFN) {
    Select(Filter().Where("BDCODEMP", codEmp).Where("BDCODCOL", codCol).Where("BDREFFN", refFN), {"BDCODVER"});
}

// The inner join supplies the BDDESCVER that GetDESCVER reads and drops a verba missing from the
// register; false means no row was left.
bool TVerbaFNMGR::Select_Verbas_CalcInd(int codEmp, int codCol, int refFN) {
    CommandText(std::string("select V.*, B.BDDESCVER, B.BDCLAVER, B.BDORDEMVER from ") + kTable +
                    " V join KPX_BASE_TVERBAS B on B.BDCODVER = V.BDCODVER"
                    " where V.BDCODEMP = ? and V.BDCODCOL = ? and V.BDREFFN = ?"
                    " order by B.BDORDEMVER, V.BDCODVER",
                CommandMode::Open, {codEmp, codCol, refFN});
    return !IsEmpty();
}

}  // namespace pm
