/*
 * Builds the list of units for the individual payroll calculations: one entry per form class,
 * holding its unit name, its kind (screen or consult) and its caption. The list grows in two
 * stages. The entries that share the group "Cálculos/Individuais" are made together and wrapped by
 * one InGroup call; the rest are then appended one at a time, outside that group. Two of the
 * appended ones are also tied to a calculation screen through UnderRightOf. The code keeps no
 * state between calls.
 */
#include "calc/individual/CalculoIndividualUnits.h"

#include "calc/individual/TfrAjusteManualCalculo.h"
#include "calc/individual/TfrCalculoIndividualFerias.h"
#include "calc/individual/TfrCalculoIndividual13Salario.h"
#include "calc/individual/TfrCalculoIndividualAdiantamentoSalarial.h"
#include "calc/individual/TfrCalculoIndividualAutonomo.h"
#include "calc/individual/TfrCalculoIndividualAd13Salario.h"
#include "calc/individual/TfrCalculoIndividualComp13Salario.h"
#include "calc/individual/TfrCalculoIndividualFolhaAvulsa.h"
#include "calc/individual/TfrCadAcConv.h"
#include "calc/individual/TfrCalculoIndividualFolhaComp.h"
#include "calc/individual/TfrCalculoIndFolhaCompInterm.h"
#include "calc/individual/TfrCalculoIndividualFolhaCompAntigo.h"
#include "calc/individual/TfrCalculoIndividualFolhaNormal.h"
#include "calc/individual/TfrCalculoIndividualIntermitente.h"
#include "calc/individual/TfrConsultaAdSal.h"
#include "calc/individual/TfrConsultaOrigemVerbas.h"
#include "calc/individual/TfrConsultaSequencialCalc.h"
#include "calc/individual/TfrDadosFolhaComplementar.h"
#include "calc/individual/TfrDadosFolhaComplementarIntermitente.h"
#include "calc/individual/TfrPassoAPassoRRA.h"

namespace pm {

// Returns a new vector by value on each call, so a caller may change its copy without affecting
// another's. The form class is a template argument, so the compiler catches a misspelt class, but
// the unit name and the caption are plain strings that it can't check against the class.
std::vector<TPackageUnit> CalculoIndividualUnits() {
    // The group reaches only the twelve entries inside these braces. Where an entry is written
    // therefore matters: moving one of the later push_back units in here would put it in the group
    // as well, and moving one out would take it away.
    std::vector<TPackageUnit> units = InGroup("Cálculos/Individuais",
                   {ClassUnit<TfrCalculoIndividualFolhaNormal>("uCalculoIndividualFolhaNormal", TClassKind::Screen,
                                                               "Cálculo de folha normal individual"),
                    ClassUnit<TfrCalculoIndividualFerias>("uCalculoIndividualFerias", TClassKind::Screen,
                                                          "Cálculo de férias individual"),
                    ClassUnit<TfrCalculoIndividual13Salario>("uCalculoIndividual13Salario", TClassKind::Screen,
                                                             "Cálculo de 13º salário individual"),
                    ClassUnit<TfrCalculoIndividualAdiantamentoSalarial>("uCalculoIndividualAdiantamentoSalarial",
                                                                        TClassKind::Screen,
                                                                        "Cálculo de adiantamento salarial individual"),
                    ClassUnit<TfrCalculoIndividualAd13Salario>("uCalculoIndividualAd13Salario", TClassKind::Screen,
                                                               "Cálculo de adiantamento de 13º salário individual"),
                    ClassUnit<TfrCalculoIndividualComp13Salario>("uCalculoIndividualComp13Salario", TClassKind::Screen,
                                                                 "Cálculo de complemento de 13º salário individual"),
                    ClassUnit<TfrCalculoIndividualAutonomo>("uCalculoIndividualAutonomo", TClassKind::Screen,
                                                            "Cálculo de serviços para autônomos individual"),
                    ClassUnit<TfrCalculoIndividualFolhaAvulsa>("uCalculoIndividualFolhaAvulsa", TClassKind::Screen,
                                                               "Cálculo de folha avulsa"),
                    ClassUnit<TfrCalculoIndividualFolhaComp>("uCalculoIndividualFolhaComp", TClassKind::Screen,
                                                             "Cálculo de folha complementar individual"),
                    ClassUnit<TfrCadAcConv>("uCadAcConv", TClassKind::Screen,
                                            "Cadastro de acordos/convenções coletivas (ADC)"),
                    ClassUnit<TfrCalculoIndividualIntermitente>("uCalculoIndividualIntermitente", TClassKind::Screen,
                                                                "Cálculo de folha intermitente individual"),
                    ClassUnit<TfrCalculoIndFolhaCompInterm>("uCalculoIndFolhaCompInterm", TClassKind::Screen,
                                                            "Cálculo de folha intermitente complementar individual")});
    // Opened by their class name only: no menu offers them.
    // The screens carry the captions their forms show; the list tells apart those that share one.
    units.push_back(ClassUnit<TfrCalculoIndividualFolhaCompAntigo>("uCalculoIndividualFolhaCompAntigo", TClassKind::Screen,
                                                                    "Cálculo de folha complementar individual (anterior)"));
    // The unit name is not the class name with another prefix: TfrDadosFolhaComplementar goes with
    // "uDadosCalculoFolhaComplementar", which has an extra "Calculo". Code that derives one from
    // the other would miss this entry.
    units.push_back(ClassUnit<TfrDadosFolhaComplementar>("uDadosCalculoFolhaComplementar", TClassKind::Screen,
                                                         "Informações adicionais da folha complementar"));
    // Same difference between class and unit name as in the entry above. The caption adds
    // "intermitente", which keeps the two additional-data screens distinct in the list.
    units.push_back(ClassUnit<TfrDadosFolhaComplementarIntermitente>("uDadosCalculoFolhaComplementarIntermitente",
                                                                     TClassKind::Screen,
                                                                     "Informações adicionais da folha complementar intermitente"));
    // The inner ClassUnit makes the entry and UnderRightOf wraps it before it is appended. The
    // link is to the class TfrCalculoIndividualFolhaComp, not to its "Antigo" counterpart, and
    // being a template argument it follows a rename of that class or fails to compile.
    units.push_back(UnderRightOf<TfrCalculoIndividualFolhaComp>(
        ClassUnit<TfrPassoAPassoRRA>("uPassoAPassoRRA", TClassKind::Screen, "Passo a passo do cálculo de RRA")));
    // The calculation grid's own consults and dialog, over the calculation screen that opens them.
    units.push_back(ClassUnit<TfrConsultaOrigemVerbas>("uConsultaOrigemVerbas", TClassKind::Consult, "Origem das verbas"));
    // Registered as Screen, while its neighbours above and below are Consult.
    units.push_back(ClassUnit<TfrAjusteManualCalculo>("uAjusteManualCalculo", TClassKind::Screen,
                                                      "Ajuste manual de valores das verbas"));
    units.push_back(ClassUnit<TfrConsultaSequencialCalc>("uConsultaSequencialCalc", TClassKind::Consult, "Consulta sequencial"));
    // Tied to the salary advance calculation screen in the same way as the RRA step-by-step is
    // tied to the complementary payroll, but here the wrapped entry is a Consult.
    units.push_back(UnderRightOf<TfrCalculoIndividualAdiantamentoSalarial>(ClassUnit<TfrConsultaAdSal>(
        "uConsultaAdSal", TClassKind::Consult, "Consulta de adiantamentos salariais")));
    // The order is fixed by the code above: the grouped entries first, then the eight appended
    // ones in the order of their push_back calls.
    return units;
}

}  // namespace pm
