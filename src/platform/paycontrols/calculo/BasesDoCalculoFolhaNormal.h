#pragma once
#include "platform/paycontrols/model/TBasesFolha.h"

namespace pm {

class TCalculo_FolhaNormal;

// The bases and taxes of the normal payroll's last run on the screens' panels: the engine's own
// (TCalculo_FolhaNormal::BasesFolha).
TBasesFolha BasesDoCalculoFolhaNormal(TCalculo_FolhaNormal& motor);

}  // namespace pm
