/*
 * Computes the tax on two alternative bases, keeps the smaller and takes the reduction off it.
 * CalculateIrrf drives the steps through IrrfTaxOnBase and IrrfReduction; the minimum for
 * withholding is left to a separate call of IrrfWithheld, so the tax it returns may still be below
 * that minimum.
 */
#include "platform/paycontrols/statutory/IrrfWithholding.h"

#include <algorithm>

#include "platform/core/Error.h"
#include "platform/paycontrols/statutory/ExactAmount.h"
#include "platform/paycontrols/statutory/TableProblems.h"

namespace pm {

namespace {

Currency NotBelowZero(Currency value) { return std::max(value, Currency::Zero()); }

}  // namespace

IrrfTableTax IrrfTaxOnBase(const IrrfTable& table, Currency base) {
    const IrrfBand* in = nullptr;
    // The last band whose lower limit is reached wins, so the bands must ascend. A base below the
    // first leaves the result zeroed, with band 0.
    for (const IrrfBand& band : table.bands)
        if (base >= band.lower) in = &band;
    IrrfTableTax result;
    if (in == nullptr) return result;
    result.band = in->order;
    result.rate = in->rate;
    result.deduction = in->deduction;
    result.tax = NotBelowZero(ExactAmount().AddPercent(base, in->rate).Subtract(in->deduction).RoundTo(2, RoundingRule::HalfUp));
    return result;
}

Currency IrrfReduction(const IrrfReductionTable& reduction, Currency taxableIncome, Currency tax) {
    for (const IrrfReductionBand& band : reduction.bands) {
        // An income equal to the limit still belongs to the band.
        if (taxableIncome > band.upTo) continue;
        const Currency value = ExactAmount(band.amount)
                                   .SubtractMillionths(taxableIncome, band.indexMillionths)
                                   .RoundTo(2, RoundingRule::HalfUp);
        // The cap keeps the final tax from going negative: amount 900,00, index 0,100000 and
        // income 6.000,00 give 300,00, but a tax of 250,00 limits it to 250,00.
        return std::min(NotBelowZero(value), NotBelowZero(tax));
    }
    return Currency::Zero();
}

IrrfWithholding CalculateIrrf(const IrrfTable& table, const IrrfReductionTable& reduction, const IrrfInput& input) {
    if (table.bands.empty()) throw Error(TableTitle(table) + ": não tem faixas; o IRRF não pode ser calculado.");
    // Without this check an empty reduction table would pass as a reduction of zero.
    if (input.reductionApplies && reduction.bands.empty())
        throw Error(TableTitle(reduction) + ": não tem faixas; o IRRF não pode ser calculado.");

    IrrfWithholding result;
    result.legalDeductions = input.inss + table.perDependant * input.dependants + input.alimony;
    result.legalBase = NotBelowZero(input.taxableIncome - result.legalDeductions);
    result.simplifiedBase = NotBelowZero(input.taxableIncome - table.simplifiedDiscount);

    const IrrfTableTax legal = IrrfTaxOnBase(table, result.legalBase);
    const IrrfTableTax simplified = IrrfTaxOnBase(table, result.simplifiedBase);
    // The comparison comes before the reduction, which is worked out from the gross income and not
    // from the base chosen here.
    const bool useSimplified = simplified.tax < legal.tax;
    result.deduction = useSimplified ? IrrfDeduction::Simplified : IrrfDeduction::Legal;
    result.base = useSimplified ? result.simplifiedBase : result.legalBase;
    result.table = useSimplified ? simplified : legal;

    if (input.reductionApplies) result.reduction = IrrfReduction(reduction, input.taxableIncome, result.table.tax);
    result.tax = result.table.tax - result.reduction;
    return result;
}

// A tax equal to the minimum is also waived; one above it is withheld whole, not just the excess.
Currency IrrfWithheld(const IrrfTable& table, Currency tax) { return tax > table.minimumWithheld ? tax : Currency(); }

}  // namespace pm
