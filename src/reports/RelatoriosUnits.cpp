#include "reports/RelatoriosUnits.h"

#include "reports/TfrRelatorioEspelhoResumoFolha.h"
#include "reports/TfrRelatorioNFFunrural.h"
#include "reports/TfrRelatorioPreviaRescisao.h"
#include "reports/TfrRelatorioReciboFolha.h"

namespace pm {

std::vector<TPackageUnit> RelatoriosUnits() {
    return InGroup("Relatórios/Folha",
                   std::vector<TPackageUnit>{ClassUnit<TfrRelatorioReciboFolha>(
                                                 "uRelatorioReciboFolha", TClassKind::Report, "Recibo de salário"),
                                             ClassUnit<TfrRelatorioNFFunrural>("uRelatorioNFFunrural", TClassKind::Report,
                                                                               "Relatório de notas Funrural"),
                                             ClassUnit<TfrRelatorioEspelhoResumoFolha>(
                                                 "uRelatorioEspelhoResumoFolha", TClassKind::Report, "Espelho e resumo da folha"),
                                             ClassUnit<TfrRelatorioPreviaRescisao>("uRelatorioPreviaRescisao", TClassKind::Report,
                                                                                   "Espelho e resumo da prévia de rescisão")});
}

}  // namespace pm
