#include "platform/paycontrols/statutory/SelfEmployedService.h"

#include <algorithm>
#include <array>

#include "platform/core/Error.h"
#include "platform/paycontrols/statutory/ExactAmount.h"
#include "platform/paycontrols/statutory/IrrfWithholding.h"
#include "platform/paycontrols/statutory/TableProblems.h"

namespace pm {
namespace {

Currency FloorAtZero(Currency value) { return std::max(value, Currency::Zero()); }

Currency PercentOf(Currency value, Currency rate) { return ExactAmount().AddPercent(value, rate).RoundTo(2, RoundingRule::HalfUp); }

}  // namespace

SelfEmployedServiceResult CalculateSelfEmployedService(const InssTable& inss, const IrrfTable& irrf,
                                                       const IrrfReductionTable& reduction,
                                                       const SelfEmployedServiceInput& input) {
    if (inss.bands.empty()) throw Error(TableTitle(inss) + ": não tem faixas; o INSS do autônomo não pode ser calculado.");
    if (!input.nonResident && irrf.bands.empty())
        throw Error(TableTitle(irrf) + ": não tem faixas; o IRRF do autônomo não pode ser calculado.");

    SelfEmployedServiceResult r;
    const Currency ceiling = inss.bands.back().limit;
    const Currency remuneration =
        FloorAtZero(input.transport ? PercentOf(input.inssIncome, input.transportInssPercent) : input.inssIncome);
    const Currency room = FloorAtZero(ceiling - FloorAtZero(input.otherInssBase));
    r.inssBase = std::min(remuneration, room);
    r.ceilingReached = remuneration >= room;
    r.inss = PercentOf(r.inssBase, kInssContribuinteIndividual);
    if (input.transport) {
        r.sest = PercentOf(r.inssBase, input.sestPercent);
        r.senat = PercentOf(r.inssBase, input.senatPercent);
        r.sestSenat = r.sest + r.senat;
    }

    r.irIncome = FloorAtZero(input.transport ? PercentOf(input.irIncome, input.transportIrPercent) : input.irIncome);
    // A non-resident's tax is final at the source, outside any annual adjustment: the waiver of small
    // withholdings does not reach it.
    if (input.nonResident) {
        r.monthIrIncome = r.irIncome;
        r.irBase = r.irIncome;
        r.tableTax = PercentOf(r.irIncome, kIrNaoResidente);
        r.monthTax = r.tableTax;
        r.irrf = r.tableTax;
        return r;
    }
    r.monthIrIncome = input.earlierIrIncome + r.irIncome;
    r.deductions = input.earlierInss + r.inss + irrf.perDependant * input.dependants + input.alimony;
    r.simplified = input.simplifiedOption && irrf.simplifiedDiscount.Sign() > 0 && r.deductions < irrf.simplifiedDiscount;
    r.irBase = r.monthIrIncome - (r.simplified ? irrf.simplifiedDiscount : r.deductions);
    r.tableTax = IrrfTaxOnBase(irrf, FloorAtZero(r.irBase)).tax;
    if (input.reductionApplies) {
        if (reduction.bands.empty())
            throw Error(TableTitle(reduction) + ": não tem faixas; o IRRF do autônomo não pode ser calculado.");
        r.reduction = IrrfReduction(reduction, r.monthIrIncome, r.tableTax);
    }
    r.monthTax = r.tableTax - r.reduction;
    // the month's tax up to the table's minimum is not withheld; once above it, all of it is, less
    // what the month's earlier services withheld
    r.irrf = FloorAtZero(IrrfWithheld(irrf, r.monthTax) - input.earlierIrrf);
    return r;
}

Currency ShownSelfEmployedIrBase(Currency base, bool firstServiceOfMonth) {
    return base.Sign() < 0 && firstServiceOfMonth ? Currency::Zero() : base;
}

bool IsTransportCategory(int category) {
    constexpr std::array<int, 5> kTransporte{15, 16, 18, 23, 25};
    return std::find(kTransporte.begin(), kTransporte.end(), category) != kTransporte.end();
}

bool SestSenatHalved(int reference) { return reference > 202003 && reference < 202007; }

}  // namespace pm
