/*
 * Hands the shared verba-sheet tree one constant with the view, column and entry-form names of
 * this sheet, and adds no behaviour of its own.
 */
#include "records/TfrConsultaFichaRVTreeview.h"

namespace pm {

namespace {
const TDescricaoArvoreFichaVerba kArvoreRV{"Consulta Ficha de Rendimentos Variáveis", "VW_KPXF_EMP_TFICHARV", "BDREFFRV", "BDVREFFRV", "BDVVALFRV",
                                         "BDTIPOFRV", "BDDATARV", "TfrCadFichaRV", false, "VWRH_UNION_FICHARV_TREEVIEW", false};
}  // namespace

TfrConsultaFichaRVTreeview::TfrConsultaFichaRVTreeview(TComponent* owner) : TfrConsultaFichaVerbaTreeview(owner, kArvoreRV) {}

}  // namespace pm
