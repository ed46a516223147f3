#pragma once
#include <map>

#include "platform/core/Currency.h"

namespace pm {

class DbContext;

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

// The stored calculations of the employee that give it, for the competence YYYYMM of the
// termination's payroll.
// An intermittent worker's (`intermitente`) has no 13th salary paid in full and no December rule, and
// his 13th-salary advances of the month before stay apart (ad13MesAnterior).
TFGTSRescisaoOutros LeFGTSRescisaoOutros(DbContext& db, int empresa, int colaborador, int referencia, bool mesAnterior,
                                         bool intermitente = false);
// The same of every employee of the company with any (by employee; the others have none), for
// terminations that do not pay the month before and are no intermittent worker's: a run of many
// terminations of the company reads them at once.
std::map<int, TFGTSRescisaoOutros> LeFGTSRescisaoOutrosDaEmpresa(DbContext& db, int empresa, int referencia);

}  // namespace pm
