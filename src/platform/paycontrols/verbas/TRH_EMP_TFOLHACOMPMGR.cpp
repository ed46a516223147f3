/*
 * Finds an employee's calculation records for one payment reference by reference range.
 */
#include "platform/paycontrols/verbas/TRH_EMP_TFOLHACOMPMGR.h"

#include "platform/db/Filter.h"

namespace pm {

// Both ends count: asked for 3 to 5, a stored 5 to 8 matches but 6 to 8 does not.
bool TRH_EMP_TFOLHACOMPMGR::SearchProcessoCalculo(int codEmp, int codCol, int refIni, int refFim, int refPagamento) {
    // the indicated range overlaps the one asked
    Select(Filter()
               .Where("BDCODEMP", codEmp)
               .Where("BDCODCOL", codCol)
               .Where("BDREFPAGFN", refPagamento)
               .Where("BDREFINI", FilterOp::LessOrEqual, refFim)
               .Where("BDREFFIM", FilterOp::GreaterOrEqual, refIni));
    return !IsEmpty();
}

}  // namespace pm
