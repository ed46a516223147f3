/*
 * Loads a stored complementary payroll, or the bases of the earlier complements of the same
 * competence, as the rows of this manager. Verbas reads the rows of Select_CalculoIndividual,
 * since the other select brings no reference or value columns.
 */
#include "platform/paycontrols/verbas/TVerbaFCompMGR.h"

#include "platform/paycontrols/verbas/VerbasGravadas.h"

namespace pm {

// The inner joins leave out a verba that has no register entry or no header with the same
// competence and payment date.
void TVerbaFCompMGR::Select_CalculoIndividual(int codEmp, int codCol, int refFN, int refFC) {
    CommandText("select V.*, B.BDDESCVER, B.BDCLAVER, B.BDORDEMVER, B.BDTIPOCODVER, C.BDCODTIPOFC, C.BDCODACCONV, "
                "C.BDREFVINCFN, C.BDDATAGRRFFC, C.BDIDDEMONSTRATIVO, C.BDINSSFC, C.BDLIQUIDO, C.BDBASEMULTAFGTS, "
                "C.BDMULTAFGTS from KPXF_EMP_TVERBAFC V join KPX_BASE_TVERBAS B on B.BDCODVER = V.BDCODVER "
                "join KPXF_EMP_TFOLHACOMP C on C.BDCODEMP = V.BDCODEMP and C.BDCODCOL = V.BDCODCOL and "
                "C.BDREFFN = V.BDREFFN and C.BDREFFC = V.BDREFFC "
                "where V.BDCODEMP = ? and V.BDCODCOL = ? and V.BDREFFN = ? and V.BDREFFC = ? "
                "order by B.BDTIPOCODVER, B.BDORDEMVER, V.BDCODVER",
                CommandMode::Open, {codEmp, codCol, refFN, refFC});
}

// The strict comparison leaves out the complement of refFC itself. The competence is bound before
// the payment date, the reverse of the parameter order.
void TVerbaFCompMGR::Select_CalculoIndividual_Comp(int codEmp, int codCol, int refFC, int refFN) {
    CommandText("select C.BDREFFC BDORDEM, C.BDBINSSFC BDBINSS, C.BDBINSS13FC BDBINSS13, C.BDBFGTSFC BDBFGTS, "
                "C.BDBFGTS13FC BDBFGTS13, C.BDBRAISFC BDBRAIS from KPXF_EMP_TFOLHACOMP C "
                "where C.BDCODEMP = ? and C.BDCODCOL = ? and C.BDREFFN = ? and C.BDREFFC < ? order by C.BDREFFC",
                CommandMode::Open, {codEmp, codCol, refFN, refFC});
}

TVerbasCalc TVerbaFCompMGR::Verbas() { return VerbasGravadas(*this, "BDREFVFC", "BDREFAUXVFC", "BDVALVFC"); }

}  // namespace pm
