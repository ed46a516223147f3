#include "platform/paycontrols/verbas/TFichaFGTSMGR.h"

#include "platform/db/Filter.h"

namespace pm {

bool TFichaFGTSMGR::SelectCalculosFolhaComplementar(int codEmp, int codCol, int competencia) {
    Select(Filter().Where("BDCODEMP", codEmp).Where("BDCODCOL", codCol).Where("BDREF_FFGTS", competencia), {"BDTIPO_FFGTS"});
    return !IsEmpty();
}

}  // namespace pm
