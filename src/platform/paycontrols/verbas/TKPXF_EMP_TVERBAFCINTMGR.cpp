/*
 * Reads the stored complements of an intermittent call, either verba by verba or as one row of
 * bases per complement. Both selects open their result on this manager, so the later one replaces
 * the earlier.
 */
#include "platform/paycontrols/verbas/TKPXF_EMP_TVERBAFCINTMGR.h"

#include "platform/paycontrols/verbas/VerbasGravadas.h"

namespace pm {

void TKPXF_EMP_TVERBAFCINTMGR::Select_CalculoIndividual(int codEmp, int codCol, int codContTi, int refFN, int refFC) {
    // Both joins are inner: a verba without its header or its register entry does not appear.
    CommandText("select V.*, B.BDDESCVER, B.BDCLAVER, B.BDORDEMVER, B.BDTIPOCODVER, C.BDCODTIPOFC, C.BDCODACCONV, "
                "C.BDDTACCONV, C.BDDATAGRRFFC, C.BDIDDEMONSTRATIVO, C.BDINSSFC, C.BDLIQUIDO, C.BDBASEMULTAFGTS, "
                "C.BDMULTAFGTS from KPXF_EMP_TVERBAFCINT V join KPX_BASE_TVERBAS B on B.BDCODVER = V.BDCODVER "
                "join KPXF_EMP_TFOLHACOMPINT C on C.BDCODEMP = V.BDCODEMP and C.BDCODCOL = V.BDCODCOL and "
                "C.BDCODCONTTI = V.BDCODCONTTI and C.BDREFFN = V.BDREFFN and C.BDREFFC = V.BDREFFC "
                "where V.BDCODEMP = ? and V.BDCODCOL = ? and V.BDCODCONTTI = ? and V.BDREFFN = ? and V.BDREFFC = ? "
                "order by B.BDTIPOCODVER, B.BDORDEMVER, V.BDCODVER",
                CommandMode::Open, {codEmp, codCol, codContTi, refFN, refFC});
}

void TKPXF_EMP_TVERBAFCINTMGR::Select_CalculoIndividual_Comp(int codEmp, int codCol, int codContTi, int refFC, int refFN) {
    // `refFC` comes before `refFN` in this signature, the reverse of Select_CalculoIndividual, and
    // both are int, so swapped arguments still compile. The comparison is strict: the complement
    // paid on `refFC` itself stays out.
    CommandText("select 1 BDORDEM, C.BDREFFC, C.BDREFFN, C.BDCODCONTTI, C.BDBINSSFC BDBINSS, C.BDBINSS13FC BDBINSS13, "
                "C.BDBFGTSFC BDBFGTS, C.BDBFGTSFEFC BDBFGTSFEFOL, C.BDBFGTS13FC BDBFGTS13, C.BDBRAISFC BDBRAIS, "
                "C.BDSALFAMFC BDBSALFAM from KPXF_EMP_TFOLHACOMPINT C "
                "where C.BDCODEMP = ? and C.BDCODCOL = ? and C.BDCODCONTTI = ? and C.BDREFFN = ? and C.BDREFFC < ? "
                "order by C.BDREFFC",
                CommandMode::Open, {codEmp, codCol, codContTi, refFN, refFC});
}

// Needs the rows of Select_CalculoIndividual; the _Comp result has none of these three columns.
TVerbasCalc TKPXF_EMP_TVERBAFCINTMGR::Verbas() { return VerbasGravadas(*this, "BDREFVFC", "BDREFAUXVFC", "BDVALVFC"); }

}  // namespace pm
