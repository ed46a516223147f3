/*
 * Lists the patronal unions by code with their city, bank and branch names; a name not found
 * leaves the union listed with a null.
 */
#include "platform/staff/registers/TSindPatronalMGR.h"

namespace pm {

void TSindPatronalMGR::getConsultaSindPatronal() {
    // A branch is matched by bank and branch code together.
    CommandText(
        "select S.*, C.BDNOMCID, B.BDNOMBAN, A.BDNOMAG from KPXF_BASE_TSINDPAT S "
        "left join TCIDADE C on C.BDCODCID = S.BDCODCID "
        "left join TBANCOS B on B.BDCODBAN = S.BDCODBAN "
        "left join TBANCOS_AG A on A.BDCODBAN = S.BDCODBAN and A.BDCODAG = S.BDCODAG "
        "order by S.BDCODSINPAT",
        CommandMode::Open);
}

}  // namespace pm
