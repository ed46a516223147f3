#pragma once
#include <vector>

#include "platform/vekcontrols/TPackageUnit.h"

namespace pm {

// The units of the standing verbas, in unit order: the entry screens and consults of every
// member (verbas sim, verbas não, the contributors'), the consult of the verbas themselves, the
// company-wide process of verbas sim and the copy dialogs. Each unit is placed in its menu group.
std::vector<TPackageUnit> VerbasUnits();

}  // namespace pm
