#pragma once

namespace pm {

// What names one employee's stored calculation of a kind on its per-employee screen: the company,
// the employee and the competence (YYYYMM) typed.
struct TChaveCalculoIndividual {
    int empresa = 0;
    int colaborador = 0;
    int referencia = 0;
};

}  // namespace pm
