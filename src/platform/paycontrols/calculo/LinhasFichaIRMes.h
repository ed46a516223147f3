#pragma once
#include <vector>

#include "platform/paycontrols/verbas/TGravadorFichaIRRF.h"

namespace pm {

struct TValoresMesCalc;

// The IR sheet rows of a month's calculation paid on `pagamento`: the month's income as `tipoMes`
// and, when `tipo13` is not 0 and the month paid a 13th salary taxed apart, that 13th as a row of
// its own, its deductions its INSS alone.
std::vector<TLinhaFichaIRRF> LinhasFichaIRMes(const TValoresMesCalc& m, int referencia, const TDateTime_VEK& pagamento,
                                              int tipoMes, int tipo13);

}  // namespace pm
