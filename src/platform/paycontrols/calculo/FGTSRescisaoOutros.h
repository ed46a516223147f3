#pragma once
#include <map>

#include "platform/core/Currency.h"
#include "platform/paycontrols/model/TFGTSRescisaoOutros.h"

namespace pm {

class DbContext;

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
