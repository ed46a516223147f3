#include "platform/paycontrols/verbas/TKPXF_EMP_TVERBAINTMGR.h"

#include "platform/paycontrols/verbas/VerbasGravadas.h"

namespace pm {

void TKPXF_EMP_TVERBAINTMGR::Select_Verbas_CalcInd(int codEmp, int codCol, int codContTi, int referencia) {
    CommandText(std::string("select V.*, B.BDDESCVER, B.BDCLAVER, B.BDORDEMVER, B.BDTIPOCODVER from ") + kTable +
                    " V join KPX_BASE_TVERBAS B on B.BDCODVER = V.BDCODVER"
                    " where V.BDCODEMP = ? and V.BDCODCOL = ? and V.BDCODCONTTI = ? and V.BDREFFN = ?"
                    " order by B.BDTIPOCODVER, B.BDORDEMVER, V.BDCODVER",
                CommandMode::Open, {codEmp, codCol, codContTi, referencia});
}

TVerbasCalc TKPXF_EMP_TVERBAINTMGR::Verbas() { return VerbasGravadas(*this, "BDREFVFN", "BDREFAUXVFN", "BDVALVFN"); }

}  // namespace pm
