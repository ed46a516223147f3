/*
 * Opens the employees of one stored export, matched by company, competence or day, and kind
 * together, in employee code order.
 */
#include "obligations/monthly/TKPX_EMP_TEXPCAGEDMGR.h"

#include "platform/db/Filter.h"

namespace pm {

void TKPX_EMP_TEXPCAGEDMGR::SelectConsulta(int empresa, int competenciaOuData, int tipo) {
    Select(Filter().Where("BDCODEMP", empresa).Where("BDCOMPEXPCAGED", competenciaOuData).Where("BDTIPOEXPCAGED", tipo), {"BDCODCOL"});
}

}  // namespace pm
