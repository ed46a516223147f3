#include "calc/individual/CalculoIndividualUnits.h"

#include "calc/individual/TfrCalculoIndividualFerias.h"
#include "calc/individual/TfrCalculoIndividualFolhaNormal.h"

namespace pm {

std::vector<TPackageUnit> CalculoIndividualUnits() {
    return InGroup("Cálculos/Individuais",
                   {ClassUnit<TfrCalculoIndividualFolhaNormal>("uCalculoIndividualFolhaNormal", TClassKind::Screen,
                                                               "Cálculo de folha normal individual"),
                    ClassUnit<TfrCalculoIndividualFerias>("uCalculoIndividualFerias", TClassKind::Screen,
                                                          "Cálculo de férias individual")});
}

}  // namespace pm
