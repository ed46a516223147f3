#include "obligations/monthly/LeitorDARFDCTFWeb.h"

#include "obligations/monthly/TLeitorGuiaFGTSPdf.h"

namespace pm {

ILeitorGuiaFGTS::TDadosGuia pGetDtValidVlrDCTF(const std::filesystem::path& darf) {
    return TLeitorGuiaFGTSPdf::LeDataEValor(darf, {"Pagar este documento até", "Data de Vencimento"},
                                            {"Valor Total do Documento", "Valor Total"});
}

}  // namespace pm
