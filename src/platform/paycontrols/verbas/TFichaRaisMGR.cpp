#include "platform/paycontrols/verbas/TFichaRaisMGR.h"

#include "platform/db/Filter.h"

namespace pm {

bool TFichaRaisMGR::Select_CalculoFolhaComplementar(int codEmp, int codCol, int competencia) {
    Select(Filter().Where("BDCODEMP", codEmp).Where("BDCODCOL", codCol).Where("BDREFFRAIS", competencia));
    return !IsEmpty();
}

}  // namespace pm
