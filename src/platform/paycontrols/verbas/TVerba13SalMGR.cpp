/*
 * Loads the verbas of one 13th salary, keeping those missing from the register with a null
 * BDCLAVER.
 */
#include "platform/paycontrols/verbas/TVerba13SalMGR.h"

#include <string>

namespace pm {

bool TVerba13SalMGR::Select_Calculo(int codEmp, int codCol, int ano) {
    // BDREF13 holds the year with month 12, so 2025 is looked up as 202512.
    CommandText(std::string("select V.*, R.BDCLAVER from ") + kTable +
                    " V left join KPX_BASE_TVERBAS R on R.BDCODVER = V.BDCODVER where V.BDCODEMP = ? and V.BDCODCOL = ? and "
                    "V.BDREF13 = ? order by V.BDCODVER",
                CommandMode::Open, {codEmp, codCol, ano * 100 + 12});
    return !IsEmpty();
}

}  // namespace pm
