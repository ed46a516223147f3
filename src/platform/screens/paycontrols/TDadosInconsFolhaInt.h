#pragma once
#include "platform/screens/paycontrols/TDadosInconsFolha.h"

namespace pm {

// What an inconsistency of an intermittent worker's run points to: the payroll of his call
// `FCodContTI` in the competence, which the individual intermittent screen opens.
class TDadosInconsFolhaInt : public TDadosInconsFolha {
public:
    TDadosInconsFolhaInt(int codEmp, int codCol, int refFN, int codContTI)
        : TDadosInconsFolha(codEmp, codCol, refFN), FCodContTI(codContTI) {}

    int FCodContTI = 0;
};

}  // namespace pm
