#pragma once
#include "platform/paycontrols/calculo/TBasesFolha.h"

namespace pm {

class TCalculo_FolhaNormal;

// The bases and taxes of the normal payroll's last run on the screens' panels, each rounded once
// to four decimals. One rule for the first calculation and a recalculation: the month carries
// 13th-salary bases only for a termination in the month or a Verde e Amarelo contract (its 13th
// is paid monthly), so that recalculating unchanged data shows the same bases. Empty when the run
// left no pay items.
TBasesFolha BasesDoCalculoFolhaNormal(TCalculo_FolhaNormal& motor);

}  // namespace pm
