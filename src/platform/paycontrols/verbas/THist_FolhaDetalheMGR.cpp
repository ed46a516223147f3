/*
 * Selects the detail lines of a calculation's verbas, ordered by verba and then by position, and
 * tells whether there are any. The normal payroll is read from the manager's own table; the
 * complementary ones, regular and intermittent, come from other tables through direct SQL.
 */
#include "platform/paycontrols/verbas/THist_FolhaDetalheMGR.h"

namespace pm {

bool THist_FolhaDetalheMGR::Select_ProcessoCalculo(int codEmp, int codCol, int refFN) {
    Select(Filter().Where("BDCODEMP", codEmp).Where("BDCODCOL", codCol).Where("BDREFFN", refFN),
           {"BDCODVER", "BDORDEMDETALHE", "BDITEMFND"});
    return !IsEmpty();
}

bool THist_FolhaDetalheMGR::Select_ProcessoCalculoFC(int codEmp, int codCol, int refFN, int refFC) {
    // The aliases give value and detail the BDVALVFND and BDDETALHEFND names, so a reader of the
    // cursor can use one set of names. Only these three columns are available afterwards, not the
    // key.
    CommandText("select BDCODVER, BDVALVFCD as BDVALVFND, BDDETALHEFCD as BDDETALHEFND from KPXF_EMP_TVERBAFC_DET where "
                "BDCODEMP = ? and BDCODCOL = ? and BDREFFN = ? and BDREFFC = ? order by BDCODVER, BDORDEMDETALHE, BDITEMFCD",
                CommandMode::Open, {codEmp, codCol, refFN, refFC});
    return !IsEmpty();
}

bool THist_FolhaDetalheMGR::Select_ProcessoCalculoFCInt(int codEmp, int codCol, int codContTi, int refFN, int refFC) {
    CommandText("select BDCODVER, BDVALVFCD as BDVALVFND, BDDETALHEFCD as BDDETALHEFND from KPXF_EMP_TVERBAFCINT_DET where "
                "BDCODEMP = ? and BDCODCOL = ? and BDCODCONTTI = ? and BDREFFN = ? and BDREFFC = ? "
                "order by BDCODVER, BDORDEMDETALHE, BDITEMFCD",
                CommandMode::Open, {codEmp, codCol, codContTi, refFN, refFC});
    return !IsEmpty();
}

}  // namespace pm
