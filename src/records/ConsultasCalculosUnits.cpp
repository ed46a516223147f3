/*
 * Builds the package units of the calculation consult screens, tying each screen class to its unit
 * name and caption. Each entry goes through one helper template, so they all share the same class
 * kind, and the finished list is put under a single menu group in one call at the end. A new
 * consult needs its header and one entry in the list.
 */
#include "records/ConsultasCalculosUnits.h"

#include "records/TfrConsulta13Salario_Treeview.h"
#include "records/TfrConsultaCalculosAutonomos.h"
#include "records/TfrConsultaCalculosIntermitenteTreeview.h"
#include "records/TfrConsultaFeriasColetivas.h"
#include "records/TfrConsultaAd13Salario_Treeview.h"
#include "records/TfrConsultaAdiantamentoSalario_Treeview.h"
#include "records/TfrConsultaFolhaAvulsa_Treeview.h"
#include "records/TfrConsultaFolhaCompInterm_Treeview.h"
#include "records/TfrConsultaFolhaComplementar_Treeview.h"
#include "records/TfrConsultaFolhaNormal.h"
#include "records/TfrConsultaFolhaNormalPrevResc_Treeview.h"
#include "records/TfrconsultaComp13Salario_Treeview.h"

namespace pm {

namespace {

// A calculation consult of the menu group.
template <class Tela>
TPackageUnit ConsultaCalculo(const char* unit, const char* caption) {
    // The class comes from the template argument while the unit name and caption are plain text,
    // so the compiler cannot notice a name paired with the wrong class. The kind is Screen here,
    // whereas the sheet consults of FichasFinanceirasUnits are registered as Consult.
    return ClassUnit<Tela>(unit, TClassKind::Screen, caption);
}

}  // namespace

std::vector<TPackageUnit> ConsultasCalculosUnits() {
    // Spellings must be copied exactly: TfrconsultaComp13Salario_Treeview has a small c, its unit
    // uConsultaComp13Salario_Treeview a capital one.
    std::vector<TPackageUnit> units{
        ConsultaCalculo<TfrConsultaFolhaNormal>("uConsultaFolhaNormal", "Consulta Cálculos de Folha Normal"),
        ConsultaCalculo<TfrConsultaAd13Salario_Treeview>("uConsultaAd13Salario_Treeview",
                                                         "Consulta Cálculos de Adiantamento 13º Salário"),
        ConsultaCalculo<TfrConsultaAdiantamentoSalario_Treeview>("uConsultaAdiantamentoSalario_Treeview",
                                                                 "Consulta cálculos de adiantamentos salariais"),
        ConsultaCalculo<TfrConsulta13Salario_Treeview>("uConsulta13Salario_Treeview", "Consulta cálculo de 13º salário"),
        ConsultaCalculo<TfrconsultaComp13Salario_Treeview>("uConsultaComp13Salario_Treeview",
                                                           "Consulta cálculo de complemento 13º salário"),
        ConsultaCalculo<TfrConsultaFolhaComplementar_Treeview>("uConsultaFolhaComplementar_Treeview",
                                                               "Consulta Cálculos de Folha Complementar"),
        ConsultaCalculo<TfrConsultaFolhaNormalPrevResc_Treeview>("uConsultaFolhaNormalPrevResc_Treeview",
                                                                 "Consulta Cálculos Previsão para Rescisão"),
        ConsultaCalculo<TfrConsultaCalculosIntermitenteTreeview>("uConsultaCalculosIntermitenteTreeview",
                                                                 "Consulta cálculos intermitentes"),
        ConsultaCalculo<TfrConsultaCalculosAutonomos>("uConsultaCalculosAutonomos", "Consulta cálculos de autônomos"),
        ConsultaCalculo<TfrConsultaFolhaAvulsa_Treeview>("uConsultaFolhaAvulsa_Treeview", "Consulta cálculos de folhas avulsas"),
        ConsultaCalculo<TfrConsultaFolhaCompInterm_Treeview>("uConsultaFolhaCompInterm_Treeview",
                                                             "Consulta cálculos de folha intermitente complementar"),
        ConsultaCalculo<TfrConsultaFeriasColetivas>("uConsultaFeriasColetivas", "Consulta férias coletivas"),
    };
    // The group is applied to the whole vector, so an entry added above receives it without naming
    // it.
    return InGroup("Consultas/Cálculos", std::move(units));
}

}  // namespace pm
