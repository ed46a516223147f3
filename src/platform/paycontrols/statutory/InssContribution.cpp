/*
 * Splits the remuneration over the bands twice, once with the other links and once for them alone,
 * and charges this link the difference band by band. The exact shares are added up before the
 * single rounding.
 */
#include "platform/paycontrols/statutory/InssContribution.h"

#include <algorithm>

#include "platform/core/Error.h"
#include "platform/paycontrols/statutory/ExactAmount.h"
#include "platform/paycontrols/statutory/TableProblems.h"

namespace pm {

namespace {

Currency Between(Currency value, Currency lower, Currency upper) { return std::max(lower, std::min(value, upper)); }

// The part of the band from `lower` to `upper` that a base from 0 to `amount` covers.
Currency PartIn(Currency amount, Currency lower, Currency upper) { return Between(amount, lower, upper) - lower; }

}  // namespace

InssContribution CalculateInss(const InssTable& table, Currency base, Currency otherLinksBase) {
    if (table.bands.empty())
        throw Error(TableTitle(table) + ": não tem faixas; a contribuição não pode ser calculada.");
    // The bands must be in ascending order: the last gives the ceiling and each limit is the next
    // band's floor.
    const Currency ceiling = table.bands.back().limit;
    const Currency others = Between(otherLinksBase, Currency::Zero(), ceiling);
    const Currency all = Between(others + std::max(base, Currency::Zero()), Currency::Zero(), ceiling);

    InssContribution result;
    ExactAmount exact;
    Currency lower;
    for (const InssBand& band : table.bands) {
        // With limits 1.000,00 at 7,5 % and 2.000,00 at 9 %, others 800,00 and base 700,00, the
        // parts are 200,00 and 500,00 and the contribution 15,00 + 45,00 = 60,00.
        const Currency part = PartIn(all, lower, band.limit) - PartIn(others, lower, band.limit);
        result.bandParts.push_back(part);
        result.base += part;
        exact.AddPercent(part, band.rate);
        lower = band.limit;
    }
    result.contribution = exact.RoundTo(2, RoundingRule::HalfUp);
    result.ceilingReached = all == ceiling;
    return result;
}

}  // namespace pm
