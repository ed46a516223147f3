/*
 * Hands the shared verba-sheet tree one constant naming the view, columns and entry form of this
 * sheet; all behaviour stays in the base class.
 */
#include "records/TfrConsultaFichaOTTreeview.h"

namespace pm {

namespace {
const TDescricaoArvoreFichaVerba kArvoreOT{"Consulta Ficha outras", "VW_KPXF_EMP_TFICHAOUTRAS", "BDREFFOT", "BDVREFFOT", "BDVVALFOT", "BDTIPOFOT", "BDDATAOT", "TfrCadFichaOT", true,
                                         "VWRH_UNION_FICHAOT_TREEVIEW", true, true};
}  // namespace

TfrConsultaFichaOTTreeview::TfrConsultaFichaOTTreeview(TComponent* owner) : TfrConsultaFichaVerbaTreeview(owner, kArvoreOT) {}

}  // namespace pm
