#include "platform/paycontrols/verbas/TPlanLancMGR.h"

namespace pm {

void TPlanLancMGR::Select_Calc(int codEmp, int codCol, int competencia) {
    Select(Filter().Where("BDCODEMP", codEmp).Where("BDCODCOL", codCol).Where("BDCOMPLANC", competencia),
           {"BDCODVER", "BDDATALANC"});
}

void TPlanLancMGR::Select_Empresa(int codEmp, int competencia) {
    Select(Filter().Where("BDCODEMP", codEmp).Where("BDCOMPLANC", competencia), {"BDCODCOL", "BDCODVER", "BDDATALANC"});
}

}  // namespace pm
