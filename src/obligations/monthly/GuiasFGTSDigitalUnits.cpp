#include "obligations/monthly/GuiasFGTSDigitalUnits.h"

#include "obligations/monthly/TAutoThreadDownloadFGTSDigital.h"
#include "obligations/monthly/TfrProcessoFGTSDigital.h"

namespace pm {

std::vector<TPackageUnit> GuiasFGTSDigitalUnits() {
    return {LibraryUnit("uClassesDCTFWeb"), LibraryUnit("uClassesFGTSDigital"),
            InGroup("Obrigações mensais/FGTS Digital", ClassUnit<TfrProcessoFGTSDigital>("uProcessoFGTSDigital", TClassKind::Process,
                                                                                 TfrProcessoFGTSDigital::kCaption)),
            InGroup("Obrigações mensais/FGTS Digital",
                    ClassUnit<TAutoThreadDownloadFGTSDigital>("uAutoThreadDownloadFGTSDigital", TClassKind::Task,
                                                              "Download das guias do FGTS Digital"))};
}

}  // namespace pm
