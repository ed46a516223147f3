#include "platform/screens/staff/StaffModuleClasses.h"
#include "platform/screens/staff/TfrConsultaVerbasCheck.h"
#include "platform/screens/staff/TfrLancVEsp.h"

namespace pm {

// The selections the pay-item configuration screens open for their lists and trees.
std::vector<TPackageUnit> StaffVerbaUnits() {
    return InGroup("Verbas", std::vector<TPackageUnit>{
                                 ClassUnit<TfrConsultaVerbasCheck>("uConsultaVerbasCheck", TClassKind::Consult,
                                                                   "Seleção de verbas"),
                                 ClassUnit<TfrLancVEsp>("uLancVEsp", TClassKind::Screen, "Lançamento de espelho"),
                             });
}

}  // namespace pm
