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

std::vector<TPackageUnit> ConsultasCalculosUnits() {
    std::vector<TPackageUnit> units;
    units.push_back(ClassUnit<TfrConsultaFolhaNormal>("uConsultaFolhaNormal", TClassKind::Screen,
                                                      "Consulta Cálculos de Folha Normal"));
    units.push_back(ClassUnit<TfrConsultaAd13Salario_Treeview>("uConsultaAd13Salario_Treeview", TClassKind::Screen,
                                                               "Consulta Cálculos de Adiantamento 13º Salário"));
    units.push_back(ClassUnit<TfrConsultaAdiantamentoSalario_Treeview>("uConsultaAdiantamentoSalario_Treeview", TClassKind::Screen,
                                                                       "Consulta cálculos de adiantamentos salariais"));
    units.push_back(ClassUnit<TfrConsulta13Salario_Treeview>("uConsulta13Salario_Treeview", TClassKind::Screen,
                                                             "Consulta cálculo de 13º salário"));
    units.push_back(ClassUnit<TfrconsultaComp13Salario_Treeview>("uConsultaComp13Salario_Treeview", TClassKind::Screen,
                                                                 "Consulta cálculo de complemento 13º salário"));
    units.push_back(ClassUnit<TfrConsultaFolhaComplementar_Treeview>("uConsultaFolhaComplementar_Treeview", TClassKind::Screen,
                                                                     "Consulta Cálculos de Folha Complementar"));
    units.push_back(ClassUnit<TfrConsultaFolhaNormalPrevResc_Treeview>("uConsultaFolhaNormalPrevResc_Treeview",
                                                                       TClassKind::Screen,
                                                                       "Consulta Cálculos Previsão para Rescisão"));
    units.push_back(ClassUnit<TfrConsultaCalculosIntermitenteTreeview>("uConsultaCalculosIntermitenteTreeview",
                                                                       TClassKind::Screen, "Consulta cálculos intermitentes"));
    units.push_back(ClassUnit<TfrConsultaCalculosAutonomos>("uConsultaCalculosAutonomos", TClassKind::Screen,
                                                            "Consulta cálculos de autônomos"));
    units.push_back(ClassUnit<TfrConsultaFolhaAvulsa_Treeview>("uConsultaFolhaAvulsa_Treeview", TClassKind::Screen,
                                                               "Consulta cálculos de folhas avulsas"));
    units.push_back(ClassUnit<TfrConsultaFolhaCompInterm_Treeview>("uConsultaFolhaCompInterm_Treeview", TClassKind::Screen,
                                                                   "Consulta cálculos de folha intermitente complementar"));
    units.push_back(ClassUnit<TfrConsultaFeriasColetivas>("uConsultaFeriasColetivas", TClassKind::Screen,
                                                          "Consulta férias coletivas"));
    return InGroup("Consultas/Cálculos", std::move(units));
}

}  // namespace pm
