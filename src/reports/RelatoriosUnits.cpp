#include "reports/RelatoriosUnits.h"

#include "reports/TfrRelatorioNFFunrural.h"
#include "reports/TfrRelatorioReciboFolha.h"

namespace pm {

std::vector<TPackageUnit> RelatoriosUnits() {
    return InGroup("Relatórios/Folha",
                   std::vector<TPackageUnit>{ClassUnit<TfrRelatorioReciboFolha>(
                                                 "uRelatorioReciboFolha", TClassKind::Report, "Recibo de salário"),
                                             ClassUnit<TfrRelatorioNFFunrural>("uRelatorioNFFunrural", TClassKind::Report,
                                                                               "Relatório de notas Funrural")});
}

}  // namespace pm
