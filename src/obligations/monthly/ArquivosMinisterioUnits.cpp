#include "obligations/monthly/ArquivosMinisterioUnits.h"

#include "obligations/monthly/TfrConsultaExportacaoCaged.h"
#include "obligations/monthly/TfrExportacaoCaged.h"
#include "obligations/monthly/TfrExportacaoEmpregadorWeb.h"

namespace pm {

std::vector<TPackageUnit> ArquivosMinisterioUnits() {
    return InGroup("Obrigações mensais",
                   std::vector<TPackageUnit>{
                       ClassUnit<TfrExportacaoCaged>("uExportacaoCaged", TClassKind::Process,
                                                     "Exportação para Caged - Cadastro geral de empregados e desempregados"),
                       UnderRightOf<TfrExportacaoCaged>(ClassUnit<TfrConsultaExportacaoCaged>(
                           "uConsultaExportacaoCaged", TClassKind::Consult, "Consulta de exportações para o Caged")),
                       ClassUnit<TfrExportacaoEmpregadorWeb>("uExportacaoEmpregadorWeb", TClassKind::Process,
                                                             "Exportação Portal EmpregadorWeb")});
}

}  // namespace pm
