#include "platform/paycontrols/vales/TDescritorVale.h"

namespace pm {

const TDescritorVale& TDescritorVale::Transporte() {
    static const TDescritorVale d{"KPXF_EMP_TAPVALTRANS", "BDCODITI",  "KPXF_EMP_TCOLCON_VT", "BDQTDVIAGENS",
                                  "KPXF_EMP_TITINERARIO", "BDDESCITI", "BDVALORTARIFA",       true};
    return d;
}

const TDescritorVale& TDescritorVale::Refeicao() {
    static const TDescritorVale d{"KPXF_EMP_TAPVALREF", "BDCODCONVREF", "KPXF_EMP_TCOLCON_VR", "BDQTDDIA",
                                  "KPXF_EMP_TCONVREF",  "BDDESC",       "BDVALORDIA",          false};
    return d;
}

}  // namespace pm
