#pragma once
#include "platform/core/Currency.h"
#include "platform/core/TDateTime_VEK.h"

namespace pm {

// The 13th salary a termination pays (Lei 4.090, art. 3).

// Twelfths of the year of `fim` (the end of the contract, the indemnified notice projected): a
// month counts when at least 15 of its days were worked (art. 1, § 2), from the admission on.
int Avos13Proporcional(const TDateTime_VEK& admissao, const TDateTime_VEK& fim);

// The remuneration x twelfths / 12, divided by `divisor` (2: half, in a reciprocal fault),
// rounded once to cents, half up.
Currency Decimo13Proporcional(Currency remuneracao, int avos, int divisor = 1);

}  // namespace pm
