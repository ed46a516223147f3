#include "reports/RelatoriosUnits.h"

#include "reports/TfrRelatorioReciboFolha.h"

namespace pm {

std::vector<TPackageUnit> RelatoriosUnits() {
    return InGroup("Relatórios/Folha",
                   std::vector<TPackageUnit>{ClassUnit<TfrRelatorioReciboFolha>(
                       "uRelatorioReciboFolha", TClassKind::Report, "Recibo de salário")});
}

}  // namespace pm
