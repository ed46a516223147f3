#include "records/TfrConsultaFichaHETreeview.h"

namespace pm {

namespace {
const TDescricaoArvoreFichaVerba kArvore{"Consulta Ficha de Horas Extras", "VW_KPXF_EMP_TFICHAHE", "BDREFFHE", "BDVREFFHE", "BDVVALFHE",
                                         "BDTIPOFHE", "BDDATAHE", "TfrCadFichaHE", true};
}  // namespace

TfrConsultaFichaHETreeview::TfrConsultaFichaHETreeview(TComponent* owner) : TfrConsultaFichaVerbaTreeview(owner, kArvore) {}

}  // namespace pm
