/*
 * Lists the year's alimony by turning the year into an inclusive competence range: 2024 becomes
 * 202401 to 202412, and a null BDREFA13 matches nothing.
 */
#include "platform/paycontrols/verbas/TDepPensaoA13MGR.h"

#include <string>

namespace pm {

bool TDepPensaoA13MGR::Select_Calculo(int codEmp, int codCol, int ano) {
    CommandText(std::string("select P.*, P.BDVALOR as BDVALPEND from ") + kTable +
                    " P where P.BDCODEMP = ? and P.BDCODCOL = ? and P.BDREFA13 between ? and ? order by P.BDREFA13, "
                    "P.BDCODDPN, P.BDCODVER",
                CommandMode::Open, {codEmp, codCol, ano * 100 + 1, ano * 100 + 12});
    return !IsEmpty();
}

}  // namespace pm
