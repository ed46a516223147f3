/*
 * Picks the employee's row by setting the competence first, since the filter names only company
 * and employee.
 */
#include "platform/paycontrols/verbas/TColConCalcMGR.h"

#include "platform/db/Filter.h"

namespace pm {

bool TColConCalcMGR::Select_CalculoIndividual(int codEmp, int codCol, int referencia) {
    SetCompentencia(referencia);
    Select(Filter().Where("BDCODEMP", codEmp).Where("BDCODCOL", codCol));
    return !IsEmpty();
}

}  // namespace pm
