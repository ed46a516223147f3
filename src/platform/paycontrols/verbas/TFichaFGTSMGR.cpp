#include "platform/paycontrols/verbas/TFichaFGTSMGR.h"

#include "platform/db/Filter.h"

namespace pm {

bool TFichaFGTSMGR::SelectCalculosFolhaComplementar(int codEmp, int codCol, int refIni, int refFim) {
    Select(Filter()
               .Where("BDCODEMP", codEmp)
               .Where("BDCODCOL", codCol)
               .Where("BDREF_FFGTS", FilterOp::GreaterOrEqual, refIni)
               .Where("BDREF_FFGTS", FilterOp::LessOrEqual, refFim),
           {"BDREF_FFGTS", "BDTIPO_FFGTS"});
    return !IsEmpty();
}

}  // namespace pm
