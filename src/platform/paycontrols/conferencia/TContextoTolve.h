#pragma once
#include <string>

namespace pm {

// Whose payroll-checking-centre records the next calls write: the company, the employee (0 for
// the company's own row), the competence YYYYMM, the automated task kind (1 the normal payroll),
// the process and where the work came from ("Tolve" for an automated run, "Manual" by hand).
struct TContextoTolve {
    int empresa = 0;
    int colaborador = 0;
    int referencia = 0;
    int codAutoThread = 0;
    int codProcesso = 0;
    std::string origem;
};

}  // namespace pm
