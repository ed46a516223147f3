/*
 * Takes the deposit as a rounded percentage: 1.234,56 gives 98,76, or 24,69 for an apprentice.
 */
#include "platform/paycontrols/statutory/FgtsDeposit.h"

namespace pm {

Currency FgtsRate(bool apprentice) { return Currency::FromInteger(apprentice ? 2 : 8); }

Currency FgtsDeposit(Currency base, bool apprentice) {
    return base.Percent(FgtsRate(apprentice), 2, RoundingRule::HalfUp);
}

}  // namespace pm
