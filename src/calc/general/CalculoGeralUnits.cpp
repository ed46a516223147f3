#include "calc/general/CalculoGeralUnits.h"

#include "calc/general/TfrCalculoGeralFolhaNormal.h"

namespace pm {

std::vector<TPackageUnit> CalculoGeralUnits() {
    return {InGroup("Cálculos", ClassUnit<TfrCalculoGeralFolhaNormal>("uCalculoGeralFolhaNormal", TClassKind::Process,
                                                                      "Cálculo da folha normal geral"))};
}

}  // namespace pm
