#include "platform/paycontrols/verbas/TFichaRaisMGR.h"

#include "platform/db/Filter.h"

namespace pm {

bool TFichaRaisMGR::Select_CalculoFolhaComplementar(int codEmp, int codCol, int refIni, int refFim) {
    Select(Filter()
               .Where("BDCODEMP", codEmp)
               .Where("BDCODCOL", codCol)
               .Where("BDREFFRAIS", FilterOp::GreaterOrEqual, refIni)
               .Where("BDREFFRAIS", FilterOp::LessOrEqual, refFim),
           {"BDREFFRAIS"});
    return !IsEmpty();
}

}  // namespace pm
