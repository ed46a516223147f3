#include "obligations/monthly/ArquivosMinisterioUnits.h"

#include "obligations/monthly/TfrExportacaoEmpregadorWeb.h"

namespace pm {

std::vector<TPackageUnit> ArquivosMinisterioUnits() {
    return InGroup("Obrigações mensais",
                   std::vector<TPackageUnit>{ClassUnit<TfrExportacaoEmpregadorWeb>(
                       "uExportacaoEmpregadorWeb", TClassKind::Screen, "Exportação Portal EmpregadorWeb")});
}

}  // namespace pm
