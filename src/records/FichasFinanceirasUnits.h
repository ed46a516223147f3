#pragma once
#include <vector>

#include "platform/vekcontrols/TPackageUnit.h"

namespace pm {

// The employees' record sheets: the tree consults under "Consultas/Fichas financeiras", their
// entries under "Cadastros" and the search lists those open.
std::vector<TPackageUnit> FichasFinanceirasUnits();

}  // namespace pm
