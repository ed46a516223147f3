#include "platform/paycontrols/verbas/TFichaINSSMGR.h"

#include "platform/db/Filter.h"

namespace pm {

bool TFichaINSSMGR::SelectCalculosFolhaComplementar(int codEmp, int codCol, int competencia) {
    Select(Filter().Where("BDCODEMP", codEmp).Where("BDCODCOL", codCol).Where("BDREF_FINSS", competencia));
    return !IsEmpty();
}

}  // namespace pm
