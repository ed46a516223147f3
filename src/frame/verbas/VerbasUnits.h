#pragma once
#include <vector>

#include "platform/vekcontrols/TPackageUnit.h"

namespace pm {

// The units of the standing verbas, in unit order: the entry screens and consults of every
// member (verbas sim, verbas não, the contributors'), the consult of the verbas themselves, the
// company-wide process of verbas sim, the copy dialogs, the verbas-não grid editors and the eSocial
// configuration of the pay items (rubricas, domestic rubricas, negative verbas). Each unit is placed
// in its menu group.
std::vector<TPackageUnit> VerbasUnits();

}  // namespace pm
