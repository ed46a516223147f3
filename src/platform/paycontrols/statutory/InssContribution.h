#pragma once
#include <vector>

#include "platform/core/Currency.h"
#include "platform/paycontrols/statutory/InssTable.h"

namespace pm {

// The employee's INSS contribution of one employment link, with the base it was taken on.
struct InssContribution {
    Currency base;                     // the part of the remuneration contributed on, up to the ceiling
    std::vector<Currency> bandParts;   // the part of `base` in each band of the table, in order
    Currency contribution;             // rounded to cents, half up
    bool ceilingReached = false;       // this link and the others together reach the ceiling
};

// The progressive contribution on `base`: the exact share of each band (its part x its rate)
// summed and rounded once to cents, half up; nothing above the ceiling (the last band's limit).
// `otherLinksBase` is the remuneration already contributed on in other employment links of the
// month: this link then owes the contribution on (others + this, up to the ceiling) minus the one
// on (others, up to the ceiling), taken exactly and rounded once, and nothing once the others
// reach the ceiling. A base below zero contributes nothing; a table without bands throws Error.
InssContribution CalculateInss(const InssTable& table, Currency base, Currency otherLinksBase = {});

}  // namespace pm
