/*
 * Scans the items for a code; the pointer returned lasts until the list is cleared or replaced.
 */
#include "platform/paycontrols/model/TVerbasCalc.h"

namespace pm {

const TVerbaCalc* TVerbasCalc::GetVerba(int codigo) const {
    for (const TVerbaCalc& verba : verbas_)
        if (verba.codigo == codigo) return &verba;
    return nullptr;
}

}  // namespace pm
