#include "obligations/monthly/GuiasFGTSDigitalUnits.h"

#include "obligations/monthly/TfrProcessoFGTSDigital.h"

namespace pm {

std::vector<TPackageUnit> GuiasFGTSDigitalUnits() {
    return {LibraryUnit("uClassesDCTFWeb"), LibraryUnit("uClassesFGTSDigital"),
            InGroup("Obrigações mensais/FGTS Digital", ClassUnit<TfrProcessoFGTSDigital>("uProcessoFGTSDigital", TClassKind::Process,
                                                                                 TfrProcessoFGTSDigital::kCaption))};
}

}  // namespace pm
