#pragma once
#include <vector>

#include "platform/vekcontrols/TPackageUnit.h"

namespace pm {

// The units of the statutory tables, in unit order: INSS, IRRF (with its reduction), minimum
// wage and salário-família.
std::vector<TPackageUnit> InssTableUnits();
std::vector<TPackageUnit> IrTableUnits();
std::vector<TPackageUnit> SalarioTableUnits();
// The patronal unions and their contribution tables.
std::vector<TPackageUnit> SindicatoTableUnits();
// The download of statutory tables that the table screens open.
std::vector<TPackageUnit> ImportacaoTableUnits();

}  // namespace pm
