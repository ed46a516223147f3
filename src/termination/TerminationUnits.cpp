#include "termination/TerminationUnits.h"

#include "termination/TfrCalculoIndPrevResc.h"
#include "termination/TfrCalculoMultaFGTS.h"
#include "termination/TfrLancaRescisaoCalculo.h"

namespace pm {

std::vector<TPackageUnit> TerminationUnits() {
    return {UnderRight(TfrLancaRescisaoCalculo::kDireito,
                       ClassUnit<TfrLancaRescisaoCalculo>("uLancaRescisaoCalculo", TClassKind::Screen, "Rescisão")),
            ClassUnit<TfrCalculoIndPrevResc>("uCalculoIndPrevResc", TClassKind::Screen,
                                             "Prévia de cálculo de rescisão individual"),
            UnderRight(TfrLancaRescisaoCalculo::kDireito,
                       ClassUnit<TfrCalculoMultaFGTS>("uCalculoMultaFGTS", TClassKind::Screen, "Valores para fins rescisórios"))};
}

}  // namespace pm
