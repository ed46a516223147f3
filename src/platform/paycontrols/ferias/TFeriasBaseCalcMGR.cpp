#include "platform/paycontrols/ferias/TFeriasBaseCalcMGR.h"

namespace pm {

bool TFeriasBaseCalcMGR::Select_Calc(int company, int employee, const TDateTime_VEK& iniPerAquis, int codFe) {
    Select(Filter().Where("BDCODEMP", company).Where("BDCODCOL", employee).Where("BDINIPERAQUISFE", iniPerAquis).Where("BDCODFE", codFe),
           {"BDREFFE"});
    return !IsEmpty();
}

}  // namespace pm
