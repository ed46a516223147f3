/*
 * Holds the worksheet descriptions as function-local statics, built on first call and shared by
 * reference, so callers may keep their address. The initialisers are positional and must follow
 * the struct's member order.
 */
#include "platform/paycontrols/verbas/TDescritorPlanLanc.h"

namespace pm {

const TDescritorPlanLanc& TDescritorPlanLanc::Normal() {
    static const TDescritorPlanLanc d{"KPXF_EMP_TPLANLANC", "BDDATALANC", "BDCOMPLANC", "BDREFLANC", "BDVALLANC", false, true};
    return d;
}

const TDescritorPlanLanc& TDescritorPlanLanc::FolhaAvulsa() {
    static const TDescritorPlanLanc d{"KPXF_EMP_TPLANLANC_FA", "BDDATALANCFA", "BDCOMPFA", "BDREFVFA", "BDVALVFA", true, false};
    return d;
}

const TDescritorPlanLanc& TDescritorPlanLanc::AdiantamentoSalarial() {
    static const TDescritorPlanLanc d{"KPXF_EMP_TPLANLANC_ADSAL", "BDDATALANC", "BDCOMPLANC", "BDREFLANC", "BDVALLANC", false, true};
    return d;
}

}  // namespace pm
