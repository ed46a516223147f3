#pragma once
#include "platform/ui/TObject.h"

namespace pm {

// A row of the payroll checking centre's consult: the employee's calculation of the competence
// (YYYYMM) that the consult opens on the individual calculation screen of its kind.
class TClassColTolve : public TObject {
public:
    TClassColTolve(int codEmp, int codCol, int ref) : FCodEmp(codEmp), FCodCol(codCol), FRef(ref) {}

    int FCodEmp = 0;
    int FCodCol = 0;
    int FRef = 0;
};

}  // namespace pm
