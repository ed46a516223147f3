#pragma once
#include "platform/core/Currency.h"
#include "platform/paycontrols/statutory/IrrfReductionTable.h"
#include "platform/paycontrols/statutory/IrrfTable.h"

namespace pm {

// How the IRRF base was reached: the legal deductions (INSS, dependants, alimony) or the
// simplified monthly discount that replaces them all.
enum class IrrfDeduction { Legal, Simplified };

struct IrrfInput {
    Currency taxableIncome;          // the month's gross taxable income
    Currency inss;                   // official social security contribution of the month
    int dependants = 0;              // dependants deducted from the base
    Currency alimony;                // alimony paid by court order or public deed
    bool reductionApplies = false;   // the reduction is in force for the competence and calculation kind
};

// The tax of a base by the table's bands.
struct IrrfTableTax {
    int band = 0;          // order of the band the base falls in; 0: exempt
    Currency rate;
    Currency deduction;
    Currency tax;          // base x rate - deduction, rounded once to cents half up, never below zero
};

struct IrrfWithholding {
    IrrfDeduction deduction = IrrfDeduction::Legal;
    Currency legalDeductions;   // INSS + dependants + alimony
    Currency legalBase;         // income - legal deductions, never below zero
    Currency simplifiedBase;    // income - simplified discount, never below zero
    Currency base;              // of the way used
    IrrfTableTax table;         // the table's tax on `base`
    Currency reduction;         // subtracted from the table's tax, never more than it
    Currency tax;               // withheld: table tax - reduction
};

IrrfTableTax IrrfTaxOnBase(const IrrfTable& table, Currency base);

// The reduction of the tax of a month whose gross taxable income is `taxableIncome`: in the
// first band covering the income, amount - index x income rounded once to cents half up, kept
// between zero and `tax`; zero above the last band.
Currency IrrfReduction(const IrrfReductionTable& reduction, Currency taxableIncome, Currency tax);

// The month's IRRF: the table's tax on the base after the legal deductions, or on the income
// less the simplified discount when that tax is smaller (on a tie, the legal deductions stay);
// then, where it applies, the reduction on the gross income. A table without bands, or a
// reduction that applies without bands, throws Error.
IrrfWithholding CalculateIrrf(const IrrfTable& table, const IrrfReductionTable& reduction, const IrrfInput& input);

// What is withheld of a tax due at the source: nothing when it is not above the table's minimum
// (Lei 9.430/1996 art. 67 waives a withholding of R$ 10,00 or less), else all of it. Every
// calculation kind asks it of the tax of its whole month (or year, for profit sharing), before
// what was already withheld is subtracted.
Currency IrrfWithheld(const IrrfTable& table, Currency tax);

}  // namespace pm
