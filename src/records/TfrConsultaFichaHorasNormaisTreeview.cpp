/*
 * Sets up the shared sheet tree for normal hours through one constant descriptor of title,
 * database names and entry form; the behaviour is that of the base class.
 */
#include "records/TfrConsultaFichaHorasNormaisTreeview.h"

namespace pm {

namespace {
const TDescricaoArvoreFichaVerba kArvoreHN{"Consulta ficha de horas normais", "VW_KPXF_EMP_TFICHAHN", "BDREFFHN", "BDVREFFHN", "BDVVALFHN", "BDTIPOFHN", "BDDATAHN", "TfrCadFichaHN", true,
                                         "VWRH_UNION_FICHAHN_TREEVIEW", false};
}  // namespace

TfrConsultaFichaHorasNormaisTreeview::TfrConsultaFichaHorasNormaisTreeview(TComponent* owner) : TfrConsultaFichaVerbaTreeview(owner, kArvoreHN) {}

}  // namespace pm
