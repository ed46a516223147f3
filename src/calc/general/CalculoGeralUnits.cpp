#include "calc/general/CalculoGeralUnits.h"

#include "calc/general/TfrCalculoGeralAdiantamentoSalarial.h"
#include "calc/general/TfrCalculoGeralFolhaNormal.h"

namespace pm {

std::vector<TPackageUnit> CalculoGeralUnits() {
    return InGroup("Cálculos", {ClassUnit<TfrCalculoGeralFolhaNormal>("uCalculoGeralFolhaNormal", TClassKind::Process,
                                                                       "Cálculo da folha normal geral"),
                                ClassUnit<TfrCalculoGeralAdiantamentoSalarial>("uCalculoGeralAdiantamentoSalarial",
                                                                               TClassKind::Process,
                                                                               "Cálculo de adiantamento salarial geral")});
}

}  // namespace pm
