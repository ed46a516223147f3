/*
 * Builds one select over the union of two complement tables, under common column names so that one
 * filter and one ordering serve both, and returns it with the values to bind.
 */
#include "calc/individual/TConsultaSequencialPagamento.h"

namespace pm {

std::pair<std::string, DbParams> TConsultaSequencialPagamento::Comando(int empresa, int colaborador) {
    std::string sql = " SELECT X.BDSEQUENCIALPGTO, X.BDCODEMP, X.BDCODCOL, X.BDREFFN, X.BDDATAPAGFC FROM ( "
                      "SELECT COALESCE(BDSEQUENCIALPGTO,0) BDSEQUENCIALPGTO, BDCODEMP, BDCODCOL, BDREFFN, BDDATAPAGFC "
                      "FROM KPXF_EMP_TFOLHACOMP "
                      "UNION ALL "
                      "SELECT COALESCE(BDSEQUENCIALPGTO,0) BDSEQUENCIALPGTO, BDCODEMP, BDCODCOL, BDREFTOMADOR BDREFFN, BDDATAPAGFC "
                      "FROM KPXF_EMP_TFOLTOMCOMP) X ";
    DbParams params;
    // An employee without a company is ignored: (0, 7) reads every row, (3, 0) binds 3, and (3, 7)
    // binds 3 then 7, in the order of the marks.
    if (empresa > 0) {
        sql += " WHERE BDCODEMP = ?";
        params.push_back(empresa);
        if (colaborador > 0) {
            sql += " AND BDCODCOL = ?";
            params.push_back(colaborador);
        }
    }
    return {sql + " ORDER BY X.BDCODEMP, X.BDCODCOL, X.BDSEQUENCIALPGTO, X.BDDATAPAGFC", params};
}

}  // namespace pm
