#include "calc/general/CalculoGeralUnits.h"

#include "calc/general/TfrCalculoGeral13Salario.h"
#include "calc/general/TfrCalculoGeralComp13Salario.h"
#include "calc/general/TfrCalculoGeralAdiantamentoSalarial.h"
#include "calc/general/TfrCalculoGeralAd13Salario.h"
#include "calc/general/TfrCalculoGeralFolhaNormal.h"

namespace pm {

std::vector<TPackageUnit> CalculoGeralUnits() {
    return InGroup("Cálculos", {ClassUnit<TfrCalculoGeralFolhaNormal>("uCalculoGeralFolhaNormal", TClassKind::Process,
                                                                      "Cálculo da folha normal geral"),
                                ClassUnit<TfrCalculoGeral13Salario>("uCalculoGeral13Salario", TClassKind::Process,
                                                                    "Cálculo de 13º salário geral"),
                                ClassUnit<TfrCalculoGeralAdiantamentoSalarial>("uCalculoGeralAdiantamentoSalarial",
                                                                               TClassKind::Process,
                                                                               "Cálculo de adiantamento salarial geral"),
                                ClassUnit<TfrCalculoGeralAd13Salario>("uCalculoGeralAd13Salario", TClassKind::Process,
                                                                      "Cálculo de adiantamento de 13º Salário geral"),
                                ClassUnit<TfrCalculoGeralComp13Salario>("uCalculoGeralComp13Salario", TClassKind::Process,
                                                                        "Cálculo de Complemento 13º Salário geral")});
}

}  // namespace pm
