#pragma once
#include "platform/ui/TObject.h"

namespace pm {

// What an inconsistency of a normal-payroll run points to: the employee's calculation of the
// competence (YYYYMM), which the individual normal-payroll screen opens to fix its cause.
class TDadosInconsFolha : public TObject {
public:
    TDadosInconsFolha(int codEmp, int codCol, int refFN) : FCodEmp(codEmp), FCodCol(codCol), FRefFN(refFN) {}

    int FCodEmp = 0;
    int FCodCol = 0;
    int FRefFN = 0;
};

}  // namespace pm
