/*
 * Reuses the self-employed sheet tree with false as its second constructor argument, sets the
 * caption and disables the edit button.
 */
#include "records/TfrConsultaFichaINSSTerceirosTreeview.h"

#include "platform/ui/TSpeedButton.h"

namespace pm {

TfrConsultaFichaINSSTerceirosTreeview::TfrConsultaFichaINSSTerceirosTreeview(TComponent* owner)
    : TfrConsultaFichaTerceirosTreeview(owner, false) {
    SetCaption("Consulta ficha de INSS autônomos");
    spEditar->SetEnabled(false);
}

}  // namespace pm
