/*
 * Reads the stored payroll of an intermittent call in two shapes: its verbas alone, for Verbas to
 * convert, or its verbas and bases under neutral column names, with earlier complements optionally
 * appended. Each select opens its result on this manager, and Verbas fits only the first shape,
 * since the second lacks the columns it names.
 */
#include "platform/paycontrols/verbas/TKPXF_EMP_TVERBAINTMGR.h"

#include "platform/paycontrols/verbas/VerbasGravadas.h"

namespace pm {

void TKPXF_EMP_TVERBAINTMGR::Select_Verbas_CalcInd(int codEmp, int codCol, int codContTi, int referencia) {
    CommandText(std::string("select V.*, B.BDDESCVER, B.BDCLAVER, B.BDORDEMVER, B.BDTIPOCODVER from ") + kTable +
                    " V join KPX_BASE_TVERBAS B on B.BDCODVER = V.BDCODVER"
                    " where V.BDCODEMP = ? and V.BDCODCOL = ? and V.BDCODCONTTI = ? and V.BDREFFN = ?"
                    " order by B.BDTIPOCODVER, B.BDORDEMVER, V.BDCODVER",
                CommandMode::Open, {codEmp, codCol, codContTi, referencia});
}

void TKPXF_EMP_TVERBAINTMGR::Select_Calc_Folha_Norma_Comp(int codEmp, int codCol, int codContTi, int refFN, int refFC,
                                                          bool anteriores) {
    // Shared by both halves of the union, so their verba columns stay in the same positions. The
    // coalesce turns the null code of a payroll without verbas into 0.
    constexpr const char* kVerba = "coalesce(V.BDCODVER, 0) BDCODVER, B.BDDESCVER, B.BDTIPOCODVER, B.BDORDEMVER, "
                                   "B.BDINSSVER, B.BDFGTSVER, B.BDIRVER, B.BDRAISVER, B.BDBASESFVER, B.BDPISVER, ";
    std::string sql = std::string("select 0 BDORDEM, 0 BDREFFC, F.BDREFFN, F.BDCODCONTTI, ") + kVerba +
                      "V.BDVALVFN BDVALV, F.BDBINSSFN BDBINSS, F.BDBINSSFEFOLFN BDBINSSFEFOL, F.BDBINSS13FN BDBINSS13, "
                      "F.BDBFGTSFN BDBFGTS, F.BDBFGTSFEFN BDBFGTSFEFOL, F.BDBFGTS13FN BDBFGTS13, F.BDBRAISFN BDBRAIS "
                      "from KPXF_EMP_TFOLHAINT F left join KPXF_EMP_TVERBAINT V on V.BDCODEMP = F.BDCODEMP and "
                      "V.BDCODCOL = F.BDCODCOL and V.BDCODCONTTI = F.BDCODCONTTI and V.BDREFFN = F.BDREFFN "
                      "left join KPX_BASE_TVERBAS B on B.BDCODVER = V.BDCODVER "
                      "where F.BDCODEMP = ? and F.BDCODCOL = ? and F.BDCODCONTTI = ? and F.BDREFFN = ?";
    DbParams params{codEmp, codCol, codContTi, refFN};
    // Without `anteriores`, `refFC` is not used. The second half needs no aliases, because a union
    // takes its column names from the first, but its columns must keep the same order. Its five
    // parameters follow the first four, as the ? marks do.
    if (anteriores) {
        sql += std::string(" union all select 1, C.BDREFFC, C.BDREFFN, C.BDCODCONTTI, ") + kVerba +
               "V.BDVALVFC, C.BDBINSSFC, C.BDBINSSFEFOLFC, C.BDBINSS13FC, C.BDBFGTSFC, C.BDBFGTSFEFC, C.BDBFGTS13FC, "
               "C.BDBRAISFC from KPXF_EMP_TFOLHACOMPINT C left join KPXF_EMP_TVERBAFCINT V on V.BDCODEMP = C.BDCODEMP "
               "and V.BDCODCOL = C.BDCODCOL and V.BDCODCONTTI = C.BDCODCONTTI and V.BDREFFN = C.BDREFFN and "
               "V.BDREFFC = C.BDREFFC left join KPX_BASE_TVERBAS B on B.BDCODVER = V.BDCODVER "
               "where C.BDCODEMP = ? and C.BDCODCOL = ? and C.BDCODCONTTI = ? and C.BDREFFN = ? and C.BDREFFC < ?";
        params.insert(params.end(), {codEmp, codCol, codContTi, refFN, refFC});
    }
    // The positions are BDORDEM, BDREFFC, BDTIPOCODVER, BDORDEMVER and BDCODVER: the payroll
    // first, then the complements by payment date, each in print order. A column added before the
    // eighth shifts them.
    CommandText(sql + " order by 1, 2, 7, 8, 5", CommandMode::Open, params);
}

TVerbasCalc TKPXF_EMP_TVERBAINTMGR::Verbas() { return VerbasGravadas(*this, "BDREFVFN", "BDREFAUXVFN", "BDVALVFN"); }

}  // namespace pm
