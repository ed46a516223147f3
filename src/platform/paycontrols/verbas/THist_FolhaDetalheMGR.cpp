#include "platform/paycontrols/verbas/THist_FolhaDetalheMGR.h"

namespace pm {

bool THist_FolhaDetalheMGR::Select_ProcessoCalculo(int codEmp, int codCol, int refFN) {
    Select(Filter().Where("BDCODEMP", codEmp).Where("BDCODCOL", codCol).Where("BDREFFN", refFN),
           {"BDCODVER", "BDORDEMDETALHE", "BDITEMFND"});
    return !IsEmpty();
}

}  // namespace pm
