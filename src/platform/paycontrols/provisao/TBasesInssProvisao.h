#pragma once
#include "platform/core/Currency.h"

namespace pm {

// The company's running INSS totals of an accrual run, carried from one employee to the next and
// started again at each company: INSS base (and that of the 13th's PBM proportionality), INSS,
// other entities, RAT and special-retirement RAT, each base and value.
struct TBasesInssProvisao {
    Currency baseInss, baseInssPBM, valInss;
    Currency baseTerc, valTerc;
    Currency baseRat, valRat;
    Currency baseRatApo, valRatApo;
};

}  // namespace pm
