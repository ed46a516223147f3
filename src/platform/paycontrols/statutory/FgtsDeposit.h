#pragma once
#include "platform/core/Currency.h"

namespace pm {

// The FGTS rate in percent: 8 %, 2 % for an apprentice (aprendiz).
Currency FgtsRate(bool apprentice);
// The month's FGTS deposit: the rate of the FGTS base, rounded to cents half up.
Currency FgtsDeposit(Currency base, bool apprentice);

}  // namespace pm
