/*
 * Reduces a termination's bases to the guide's deposit and fine.
 */
#include "platform/paycontrols/model/TBasesGRRF.h"

#include "platform/paycontrols/model/TBasesResc.h"

namespace pm {

TBasesGRRF TBasesGRRF::Calcula(const TBasesResc& resc, int referencia) {
    TBasesGRRF grrf;
    grrf.base = resc.GetBaseGRRF();
    grrf.valor = resc.GetTotalFGTS40();
    // 201912 still adds this fine; 202001 does not.
    if (referencia < kFimMulta10) grrf.valor += resc.GetTotalFGTS10();
    return grrf;
}

}  // namespace pm
