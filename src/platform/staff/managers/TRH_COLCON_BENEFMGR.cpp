/*
 * Tells whether an employee has a beneficiary marked for pension, leaving those rows selected by
 * code.
 */
#include "platform/staff/managers/TRH_COLCON_BENEFMGR.h"

namespace pm {

bool TRH_COLCON_BENEFMGR::TemBeneficiarioPensao(int empresa, int colaborador) {
    Select(Filter().Where("BDCODEMP", empresa).Where("BDCODCOL", colaborador).Where("BDPENSAOBENEF", "TRUE"), {"BDCODBENEF"});
    return !IsEmpty();
}

}  // namespace pm
