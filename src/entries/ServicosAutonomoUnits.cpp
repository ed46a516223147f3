#include "entries/ServicosAutonomoUnits.h"

#include "entries/TfrConsultaLancServTerc_Edit.h"
#include "entries/TfrConsultaLancamentoServPeriodo.h"
#include "entries/TfrConsultaLancamentoServicosTerc.h"
#include "entries/TfrConsultaVerbasContratoIntermitente.h"
#include "entries/TfrConsultaLayoutBancos.h"
#include "entries/TfrConsultaVerbasServico.h"
#include "entries/TfrFiltroImportacaoLanServTercCSV.h"
#include "entries/TfrLancamentoServicoTercPeriodo.h"
#include "entries/TfrLancamentoServicoTerceiro.h"
#include "entries/TfrLancamentoVerbasContrato.h"
#include "entries/TfrLancamentoVerbasServ.h"

namespace pm {

std::vector<TPackageUnit> ServicosAutonomoUnits() {
    // The consults serve the entry screens: whoever may use one may use its consult.
    std::vector<TPackageUnit> unidades = InGroup("Lançamentos/Serviços de autônomos",
                   std::vector<TPackageUnit>{
                       ClassUnit<TfrLancamentoServicoTerceiro>("uLancamentoServicoTerceiro", TClassKind::Screen,
                                                               "Lançamento de serviços para autônomos"),
                       UnderRightOf<TfrLancamentoServicoTerceiro>(ClassUnit<TfrConsultaLancamentoServicosTerc>(
                           "uConsultaLancamentoServicosTerc", TClassKind::Consult,
                           "Consulta de lançamento de serviços para o autônomo")),
                       UnderRightOf<TfrLancamentoServicoTerceiro>(ClassUnit<TfrConsultaLancServTerc_Edit>(
                           "uConsultaLancServTerc_Edit", TClassKind::Consult,
                           "Consulta de lançamento de serviços para o autônomo (competência)")),
                       ClassUnit<TfrLancamentoServicoTercPeriodo>("uLancamentoServicoTercPeriodo", TClassKind::Screen,
                                                                  "Lançamento de serviços por período"),
                       UnderRightOf<TfrLancamentoServicoTercPeriodo>(ClassUnit<TfrConsultaLancamentoServPeriodo>(
                           "uConsultaLancamentoServPeriodo", TClassKind::Consult,
                           "Consulta de lançamentos de serviços por periodo")),
                       ClassUnit<TfrFiltroImportacaoLanServTercCSV>("uFiltroImportacaoLanServTercCSV", TClassKind::Process,
                                                                    "Serviços ^RPA"),
                       UnderRightOf<TfrFiltroImportacaoLanServTercCSV>(ClassUnit<TfrConsultaLayoutBancos>(
                           "uConsultaLayoutBancos", TClassKind::Consult, "Consulta de layout de importação")),
                       ClassUnit<TfrLancamentoVerbasServ>("uLancamentoVerbasServ", TClassKind::Screen,
                                                          "Planilha de lançamento para autônomos"),
                       UnderRightOf<TfrLancamentoVerbasServ>(ClassUnit<TfrConsultaVerbasServico>(
                           "uConsultaVerbasServico", TClassKind::Consult, "Consulta de verbas para o serviço")),
                   });
    for (TPackageUnit& u :
         InGroup("Lançamentos/Intermitentes",
                 std::vector<TPackageUnit>{
                     ClassUnit<TfrLancamentoVerbasContrato>("uLancamentoVerbasContrato", TClassKind::Screen,
                                                            "Planilha de lançamento para intermitentes"),
                     UnderRightOf<TfrLancamentoVerbasContrato>(ClassUnit<TfrConsultaVerbasContratoIntermitente>(
                         "uConsultaVerbasContratoIntermitente", TClassKind::Consult,
                         "Consulta planilha de lançamentos de intermitente")),
                 }))
        unidades.push_back(std::move(u));
    return unidades;
}

}  // namespace pm
