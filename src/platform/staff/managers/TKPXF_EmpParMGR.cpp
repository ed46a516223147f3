/*
 * Selects the payroll parameters in force for a company at a competence, leaving the row open for
 * the getters, which need this selection first.
 */
#include "platform/staff/managers/TKPXF_EmpParMGR.h"

#include "platform/staff/contract/RowInForce.h"

namespace pm {

bool TKPXF_EmpParMGR::Select_Provisao(int empresa, int competencia) {
    CommandText("select P.* from KPXF_BASE_TEMPPAR P where P.BDCODEMP = ? and " +
                    RowInForce("KPXF_BASE_TEMPPAR", "P", {"BDCODEMP"}, "BDREFEMP"),
                CommandMode::Open, {empresa, CompetenciaDeBusca(competencia)});
    return !IsEmpty();
}

}  // namespace pm
