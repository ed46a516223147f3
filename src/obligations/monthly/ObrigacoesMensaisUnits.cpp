#include "obligations/monthly/ObrigacoesMensaisUnits.h"

#include "obligations/monthly/TAutoThreadDCTFWeb.h"
#include "obligations/monthly/TfrConsultaFGTSDigComparativo.h"
#include "obligations/monthly/TfrExportacaoFGTSDigital.h"
#include "obligations/monthly/TfrImportacaoFGTSDigitalTreeView.h"
#include "obligations/monthly/TfrProcessoImportacaoFGTSDigital.h"

namespace pm {

std::vector<TPackageUnit> ObrigacoesMensaisUnits() {
    // The comparison's own screens answer to the filter screen's rights.
    const std::string comparativo = "TfrProcessoImportacaoFGTSDigital";
    return InGroup("Obrigações mensais/FGTS Digital", std::vector<TPackageUnit>{ClassUnit<TfrExportacaoFGTSDigital>("uExportacaoFGTSDigital", TClassKind::Process,
                                                "Remuneração para fins rescisórios - ^FGTS ^Digital"),
            ClassUnit<TfrProcessoImportacaoFGTSDigital>("uFiltroImportacaoFGTSDigital", TClassKind::Process,
                                                        "Comparativo FGTS ^Digital"),
            UnderRight(comparativo, ClassUnit<TfrImportacaoFGTSDigitalTreeView>("uImportacaoFGTSDigitalTreeView",
                                                                                 TClassKind::Screen, "Comparativo FGTS ^Digital por estabelecimento")),
            UnderRight(comparativo, ClassUnit<TfrConsultaFGTSDigComparativo>("uConsultaFGTSDigComparativo", TClassKind::Consult,
                                                                              "Consulta - ^Comparativo FGTS ^Digital")),
            InGroup("Obrigações mensais/DCTFWeb", ClassUnit<TAutoThreadDCTFWeb>("uAutoThreadDCTFWeb", TClassKind::Task,
                                                                                  "Status de transmissão da DCTFWeb"))});
}

}  // namespace pm
