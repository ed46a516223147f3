#include "platform/paycontrols/verbas/TFichaINSSMGR.h"

#include "platform/db/Filter.h"

namespace pm {

bool TFichaINSSMGR::SelectCalculosFolhaComplementar(int codEmp, int codCol, int refIni, int refFim) {
    Select(Filter()
               .Where("BDCODEMP", codEmp)
               .Where("BDCODCOL", codCol)
               .Where("BDREF_FINSS", FilterOp::GreaterOrEqual, refIni)
               .Where("BDREF_FINSS", FilterOp::LessOrEqual, refFim),
           {"BDREF_FINSS"});
    return !IsEmpty();
}

}  // namespace pm
