#pragma once

#include "platform/core/Currency.h"

namespace pm {

// What the GRRF of a termination deposits besides the FGTS of the termination's own payroll: the
// month before's, when the termination pays it (its payrolls, its 13th-salary advances and, in
// January, the December 13th salaries), the 13th-salary advances paid in the month and the 13th
// salaries paid in full in the month.
struct TFGTSRescisaoOutros {
    Currency mesAnterior;
    Currency ad13Mes;
    // An intermittent worker's: the 13th-salary advances paid in the month before, apart.
    Currency ad13MesAnterior;
    Currency decimo13Integral;
};

}  // namespace pm
