#include "obligations/monthly/GuiasFGTSDigitalUnits.h"

#include "obligations/monthly/TAutoThreadDownloadDCTFWeb.h"
#include "obligations/monthly/TAutoThreadDownloadFGTSDigital.h"
#include "obligations/monthly/TfrProcessoDCTFWeb.h"
#include "obligations/monthly/TfrProcessoFGTSDigital.h"

namespace pm {

std::vector<TPackageUnit> GuiasFGTSDigitalUnits() {
    return {LibraryUnit("uClassesDCTFWeb"), LibraryUnit("uClassesFGTSDigital"),
            InGroup("Obrigações mensais/FGTS Digital", ClassUnit<TfrProcessoFGTSDigital>("uProcessoFGTSDigital", TClassKind::Process,
                                                                                 TfrProcessoFGTSDigital::kCaption)),
            InGroup("Obrigações mensais/FGTS Digital",
                    ClassUnit<TAutoThreadDownloadFGTSDigital>("uAutoThreadDownloadFGTSDigital", TClassKind::Task,
                                                              "Download das guias do FGTS Digital")),
            InGroup("Obrigações mensais/DCTFWeb",
                    ClassUnit<TfrProcessoDCTFWeb>("uProcessoDCTFWeb", TClassKind::Process, TfrProcessoDCTFWeb::kCaption)),
            InGroup("Obrigações mensais/DCTFWeb",
                    UnderRightOf<TfrProcessoDCTFWeb>(ClassUnit<TAutoThreadDownloadDCTFWeb>(
                        "uAutoThreadDownloadDCTFWeb", TClassKind::Task, "Download de dados da DCTFWeb (agendamento)")))};
}

}  // namespace pm
