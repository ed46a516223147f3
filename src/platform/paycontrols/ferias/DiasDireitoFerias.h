#pragma once

namespace pm {

// Days of vacation earned by twelve months of contract with `faltas` unjustified absences
// (CLT art. 130): up to 5 - 30 days; 6 to 14 - 24; 15 to 23 - 18; 24 to 32 - 12; more - none.
int DiasDireitoPorFaltas(int faltas);

}  // namespace pm
