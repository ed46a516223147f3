/*
 * Opens the stored verbas of one loose payroll and hands them on as a TVerbasCalc.
 * Select_CalculoIndividual has to run before Verbas, which reads the rows it opened.
 */
#include "platform/paycontrols/verbas/TKPXF_EMP_TVERBAFAMGR.h"

#include "platform/paycontrols/verbas/VerbasGravadas.h"

namespace pm {

void TKPXF_EMP_TVERBAFAMGR::Select_CalculoIndividual(int codEmp, int codCol, int codTca, const TDateTime_VEK& data) {
    // The inner join leaves out a verba whose code is not in the register.
    CommandText(std::string("select V.*, B.BDDESCVER, B.BDCLAVER, B.BDORDEMVER, B.BDTIPOCODVER from ") + kTable +
                    " V join KPX_BASE_TVERBAS B on B.BDCODVER = V.BDCODVER"
                    " where V.BDCODEMP = ? and V.BDCODCOL = ? and V.BDCODTCA = ? and V.BDDATAFA = ?"
                    " order by B.BDTIPOCODVER, B.BDORDEMVER, V.BDCODVER",
                CommandMode::Open, {codEmp, codCol, codTca, data});
}

TVerbasCalc TKPXF_EMP_TVERBAFAMGR::Verbas() { return VerbasGravadas(*this, "BDREFVFA", "BDREFAUXVFA", "BDVALVFA"); }

}  // namespace pm
