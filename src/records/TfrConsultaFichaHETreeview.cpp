/*
 * Sets up the shared sheet tree for overtime: a constant descriptor supplies the title, database
 * names and entry form, and the constructor adds the hints of the edit and filter buttons.
 */
#include "records/TfrConsultaFichaHETreeview.h"

#include "platform/ui/TSpeedButton.h"

namespace pm {

namespace {
const TDescricaoArvoreFichaVerba kArvore{"Consulta Ficha de Horas Extras", "VW_KPXF_EMP_TFICHAHE", "BDREFFHE", "BDVREFFHE", "BDVVALFHE",
                                         "BDTIPOFHE", "BDDATAHE", "TfrCadFichaHE", true, "VWRH_UNION_FICHAHE_TREEVIEW", false, true};
}  // namespace

TfrConsultaFichaHETreeview::TfrConsultaFichaHETreeview(TComponent* owner) : TfrConsultaFichaVerbaTreeview(owner, kArvore) {
    spEditar->SetHint("Incluir horas extras");
    spFiltrar->SetHint("Filtra ficha de horas extras");
}

}  // namespace pm
