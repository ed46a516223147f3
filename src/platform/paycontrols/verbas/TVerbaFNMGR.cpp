#include "platform/paycontrols/verbas/TVerbaFNMGR.h"

namespace pm {

void TVerbaFNMGR::Select_Calc(int codEmp, int codCol, int refFN) {
    Select(Filter().Where("BDCODEMP", codEmp).Where("BDCODCOL", codCol).Where("BDREFFN", refFN), {"BDCODVER"});
}

}  // namespace pm
