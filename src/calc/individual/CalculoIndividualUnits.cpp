#include "calc/individual/CalculoIndividualUnits.h"

#include "calc/individual/TfrCalculoIndividualAdiantamentoSalarial.h"
#include "calc/individual/TfrCalculoIndividualFolhaNormal.h"

namespace pm {

std::vector<TPackageUnit> CalculoIndividualUnits() {
    return InGroup("Cálculos/Individuais",
                   {ClassUnit<TfrCalculoIndividualFolhaNormal>("uCalculoIndividualFolhaNormal", TClassKind::Screen,
                                                               "Cálculo de folha normal individual"),
                    ClassUnit<TfrCalculoIndividualAdiantamentoSalarial>("uCalculoIndividualAdiantamentoSalarial",
                                                                        TClassKind::Screen,
                                                                        "Cálculo de adiantamento salarial individual")});
}

}  // namespace pm
