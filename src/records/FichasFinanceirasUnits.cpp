#include "records/FichasFinanceirasUnits.h"

#include "records/TfrCadFichaFGTS.h"
#include "records/TfrCadFichaHE.h"
#include "records/TfrCadFichaHN.h"
#include "records/TfrCadFichaIRRFTerc.h"
#include "records/TfrCadFichaOT.h"
#include "records/TfrCadFichaRV.h"
#include "records/TfrCadFichaINSS.h"
#include "records/TfrCadFichaIR.h"
#include "records/TfrCadFichaRAIS.h"
#include "records/TfrCadPensaoFichaIR.h"
#include "records/TfrConsultaFichaFGTS.h"
#include "records/TfrConsultaFichaFGTSTreeview.h"
#include "records/TfrConsultaFichaHETreeview.h"
#include "records/TfrConsultaFichaHorasNormaisTreeview.h"
#include "records/TfrConsultaFichaOTTreeview.h"
#include "records/TfrConsultaFichaRVTreeview.h"
#include "records/TfrConsultaFichaRAISTreeview.h"
#include "records/TfrConsultaFichaRais.h"
#include "records/TfrConsultaFichaINSS.h"
#include "records/TfrConsultaFichaINSSTreeview.h"
#include "records/TfrConsultaFichaIR.h"
#include "records/TfrConsultaFichaIRTreeview.h"
#include "records/TfrConsultaFichaIRTerceirosTreeview.h"
#include "records/TfrConsultaFichaINSSTerceirosTreeview.h"
#include "records/TfrConsultaFichaPlanoSaudeTreeview.h"
#include "records/TfrConsultaPensaoFichaIR.h"
#include "records/TfrFichaHorasExtras.h"

namespace pm {

std::vector<TPackageUnit> FichasFinanceirasUnits() {
    std::vector<TPackageUnit> units;
    units.push_back(InGroup("Consultas/Fichas financeiras",
                            ClassUnit<TfrConsultaFichaIRTreeview>("uConsultaFichaIRTreeview", TClassKind::Consult,
                                                                  "Consulta Ficha de IR")));
    units.push_back(InGroup("Cadastros", ClassUnit<TfrCadFichaIR>("uCadFichaIR", TClassKind::Screen, "Cadastro de IR")));
    units.push_back(ClassUnit<TfrCadPensaoFichaIR>("uCadPensaoFichaIR", TClassKind::Screen, "Cadastro de pensão alimentícia"));
    units.push_back(ClassUnit<TfrConsultaFichaIR>("uConsultaFichaIR", TClassKind::Consult,
                                                  "Consulta de lançamentos manuais na ficha de IR"));
    units.push_back(ClassUnit<TfrConsultaPensaoFichaIR>("uConsultaPensaoFichaIR", TClassKind::Consult,
                                                        "Consulta dados pensão alimentícia"));
    units.push_back(InGroup("Cadastros/Fichas financeiras",
                            ClassUnit<TfrCadFichaFGTS>("uCadFichaFGTS", TClassKind::Screen, "Cadastro de FGTS")));
    units.push_back(InGroup("Cadastros/Fichas financeiras",
                            ClassUnit<TfrCadFichaINSS>("uCadFichaINSS", TClassKind::Screen, "Cadastro de INSS")));
    units.push_back(InGroup("Cadastros/Fichas financeiras",
                            ClassUnit<TfrCadFichaRAIS>("uCadFichaRAIS", TClassKind::Screen, "Cadastro de RAIS")));
    units.push_back(InGroup("Cadastros/Fichas financeiras",
                            ClassUnit<TfrCadFichaHE>("uCadFichaHE", TClassKind::Screen, "Cadastro de ficha de horas extras")));
    units.push_back(InGroup("Cadastros/Fichas financeiras",
                            ClassUnit<TfrCadFichaRV>("uCadFichaRV", TClassKind::Screen,
                                                     "Cadastro de ficha de rendimentos variáveis")));
    units.push_back(ClassUnit<TfrConsultaFichaFGTS>("uConsultaFichaFGTS", TClassKind::Consult, "Consulta Ficha FGTS"));
    units.push_back(ClassUnit<TfrConsultaFichaINSS>("uConsultaFichaINSS", TClassKind::Consult, "Consulta Ficha INSS"));
    units.push_back(InGroup("Consultas/Fichas financeiras",
                            ClassUnit<TfrConsultaFichaFGTSTreeview>("uConsultaFichaFGTSTreeview", TClassKind::Consult,
                                                                    "Consulta Ficha de FGTS")));
    units.push_back(InGroup("Consultas/Fichas financeiras",
                            ClassUnit<TfrConsultaFichaINSSTreeview>("uConsultaFichaINSSTreeview", TClassKind::Consult,
                                                                    "Consulta Ficha de INSS")));
    units.push_back(InGroup("Cadastros/Fichas financeiras",
                            ClassUnit<TfrFichaHorasExtras>("uFichaHorasExtras", TClassKind::Screen,
                                                           "Ficha financeira de horas extras")));
    units.push_back(InGroup("Consultas/Fichas financeiras",
                            ClassUnit<TfrConsultaFichaHETreeview>("uConsultaFichaHETreeview", TClassKind::Consult,
                                                                  "Consulta Ficha de Horas Extras")));
    units.push_back(InGroup("Consultas/Fichas financeiras",
                            ClassUnit<TfrConsultaFichaRVTreeview>("uConsultaFichaRVTreeview", TClassKind::Consult,
                                                                  "Consulta Ficha de Rendimentos Variáveis")));
    units.push_back(ClassUnit<TfrConsultaFichaRais>("uConsultaFichaRais", TClassKind::Consult, "Consulta ficha RAIS"));
    units.push_back(InGroup("Consultas/Fichas financeiras",
                            ClassUnit<TfrConsultaFichaRAISTreeview>("uConsultaFichaRAISTreeview", TClassKind::Consult,
                                                                    "Consulta Ficha de RAIS")));
    units.push_back(InGroup("Cadastros/Fichas financeiras",
                            ClassUnit<TfrCadFichaHN>("uCadFichaHN", TClassKind::Screen, "Cadastro de ficha de horas normais")));
    units.push_back(InGroup("Cadastros/Fichas financeiras",
                            ClassUnit<TfrCadFichaOT>("uCadFichaOT", TClassKind::Screen, "Cadastro de ficha outras")));
    units.push_back(InGroup("Consultas/Fichas financeiras",
                            ClassUnit<TfrConsultaFichaHorasNormaisTreeview>("uConsultaFichaHorasNormaisTreeview", TClassKind::Consult,
                                                                            "Consulta ficha de horas normais")));
    units.push_back(InGroup("Consultas/Fichas financeiras",
                            ClassUnit<TfrConsultaFichaOTTreeview>("uConsultaFichaOTTreeview", TClassKind::Consult,
                                                                  "Consulta Ficha outras")));
    units.push_back(InGroup("Cadastros/Fichas financeiras",
                            ClassUnit<TfrCadFichaIRRFTerc>("uCadFichaIRRFTerc", TClassKind::Screen, "Cadastro de IR autônomos")));
    units.push_back(InGroup("Consultas/Fichas financeiras",
                            ClassUnit<TfrConsultaFichaIRTerceirosTreeview>("uConsultaFichaIRTerceirosTreeview", TClassKind::Consult,
                                                                           "Consulta ficha de IR autônomos")));
    units.push_back(InGroup("Consultas/Fichas financeiras",
                            ClassUnit<TfrConsultaFichaINSSTerceirosTreeview>("uConsultaFichaINSSTerceirosTreeview",
                                                                             TClassKind::Consult, "Consulta ficha de INSS autônomos")));
    units.push_back(InGroup("Consultas/Fichas financeiras",
                            ClassUnit<TfrConsultaFichaPlanoSaudeTreeview>("uConsultaFichaPlanoSaudeTreeview", TClassKind::Consult,
                                                                          "Consulta ficha de planos de saúde")));
    return units;
}

}  // namespace pm
