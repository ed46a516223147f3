#pragma once
#include "platform/core/Currency.h"
#include "platform/paycontrols/statutory/InssTable.h"
#include "platform/paycontrols/statutory/IrrfReductionTable.h"
#include "platform/paycontrols/statutory/IrrfTable.h"

namespace pm {

// The contributor's rate withheld by the company that takes the service, on the remuneration up
// to the ceiling (11 %).
inline const Currency kInssContribuinteIndividual = Currency::FromInteger(11);
// IR of a non-resident foreigner: a flat 25 % of the gross, with no deduction.
inline const Currency kIrNaoResidente = Currency::FromInteger(25);

// What the month already holds and what this service pays, for the withholdings of one service of
// a self-employed contributor.
struct SelfEmployedServiceInput {
    Currency inssIncome;        // earnings of the service that bear INSS (the service value and its verbas)
    Currency irIncome;          // earnings that bear IR
    // INSS remuneration the month already contributed on: other employment links, other contracts
    // of the CPF and the contributor's earlier services of the competence.
    Currency otherInssBase;
    // A transport worker: the share of the freight that is the INSS remuneration (20 %) and the
    // taxable share for IR (10 % goods, 60 % passengers), and the SEST and SENAT rates on the INSS
    // base (each its own contribution, declared apart).
    bool transport = false;
    Currency transportInssPercent;
    Currency transportIrPercent;
    Currency sestPercent;
    Currency senatPercent;
    // The IR month (of the payment date) so far at the same paying source: taxable gross,
    // INSS withheld and IRRF withheld on the earlier services of the CPF.
    Currency earlierIrIncome;
    Currency earlierInss;
    Currency earlierIrrf;
    int dependants = 0;
    Currency alimony;           // of the whole IR month
    bool simplifiedOption = false;  // the contributor opted for the simplified discount
    bool nonResident = false;
    bool reductionApplies = false;  // the IR reduction in force covers the services
};

struct SelfEmployedServiceResult {
    Currency inssBase;         // the service's part of the remuneration contributed on
    Currency inss;
    bool ceilingReached = false;
    Currency sest;
    Currency senat;
    Currency sestSenat;        // sest + senat
    Currency irIncome;         // taxable gross of this service
    Currency monthIrIncome;    // of the IR month, this service included
    Currency deductions;       // INSS of the month + dependants + alimony
    bool simplified = false;   // the simplified discount replaced the deductions
    Currency irBase;           // of the month; may be negative (the screens decide how to show it)
    Currency tableTax;         // the table's tax on the month's base
    Currency reduction;
    Currency monthTax;         // table tax - reduction
    Currency irrf;             // withheld on this service: the month's tax (none up to the table's
                               // minimum) less what was withheld
};

// INSS at 11 % up to the ceiling of `inss` (its last band), counting what the month already
// based, and SEST and SENAT for transport; IRRF of the payment month by the monthly table over the
// month's services at the source, less INSS, dependants and alimony, or less the simplified
// discount when the option is on and the deductions are smaller than it; the reduction on the
// month's gross; a month's tax up to the table's minimum is not withheld (IrrfWithheld); this
// service withholds the difference to what was already withheld. A
// non-resident withholds 25 % of the service's gross. Each amount is rounded once to cents,
// half up. A table without bands throws Error.
SelfEmployedServiceResult CalculateSelfEmployedService(const InssTable& inss, const IrrfTable& irrf,
                                                       const IrrfReductionTable& reduction,
                                                       const SelfEmployedServiceInput& input);

// The IR base shown for a service: a negative base of the first service of the IR month is shown
// as zero; a later service keeps it, so that the month's sum stays right.
Currency ShownSelfEmployedIrBase(Currency base, bool firstServiceOfMonth);

// Transport categories of the contributor's FGTS/GPS data (carriers, cooperative carriers).
bool IsTransportCategory(int category);

// The 50 % cut of SEST and SENAT from 04/2020 to 06/2020 (service reference YYYYMM).
bool SestSenatHalved(int reference);

}  // namespace pm
