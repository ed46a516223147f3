/*
 * Looks up an averaging period by its kind, scanning in the order added.
 */
#include "platform/paycontrols/medias/TCalcPeriodos.h"

namespace pm {

const TPeriodo* TCalcPeriodos::DoTipo(TTipoCalculoPeriodo tipo) const {
    for (const TPeriodo& p : periodos_)
        if (p.TipoCalculoPeriodo == tipo) return &p;
    return nullptr;
}

}  // namespace pm
