/*
 * Opens the whole verba register by code; the competence passed does not filter it.
 */
#include "platform/paycontrols/verbas/TVerbasRefMGR.h"

namespace pm {

void TVerbasRefMGR::Select_RelatorioPlanilhaLancamentos(int) {
    CommandText("select BDCODVER, BDDESCVER, BDTIPOREFVER from KPX_BASE_TVERBAS order by BDCODVER", CommandMode::Open);
}

}  // namespace pm
