/*
 * Passes on the engine's own bases unchanged, so nothing is recalculated here.
 */
#include "platform/paycontrols/calculo/BasesDoCalculoFolhaNormal.h"

#include "platform/paycontrols/calculo/TCalculo_FolhaNormal.h"

namespace pm {

TBasesFolha BasesDoCalculoFolhaNormal(TCalculo_FolhaNormal& motor) { return motor.BasesFolha(); }

}  // namespace pm
