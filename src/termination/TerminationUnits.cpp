#include "termination/TerminationUnits.h"

#include "termination/TfrLancaRescisaoCalculo.h"

namespace pm {

std::vector<TPackageUnit> TerminationUnits() {
    return {UnderRight(TfrLancaRescisaoCalculo::kDireito,
                       ClassUnit<TfrLancaRescisaoCalculo>("uLancaRescisaoCalculo", TClassKind::Screen, "Rescisão"))};
}

}  // namespace pm
