#pragma once
#include "platform/core/TDateTime_VEK.h"

namespace pm {

// What names one employee's stored calculation of a kind on its per-employee screen: the company,
// the employee and the competence (YYYYMM) typed; a kind keyed by a day has that day too.
struct TChaveCalculoIndividual {
    int empresa = 0;
    int colaborador = 0;
    int referencia = 0;
    TDateTime_VEK data;
};

}  // namespace pm
