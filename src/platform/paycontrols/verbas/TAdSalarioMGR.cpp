/*
 * Builds the query from optional filters, adding each condition together with its parameter so
 * that marks and values keep the same order.
 */
#include "platform/paycontrols/verbas/TAdSalarioMGR.h"

#include <string>

namespace pm {

bool TAdSalarioMGR::Select_ConsultaCalcInd(int company, int employee, int aPartirDe) {
    std::string sql = std::string("select A.BDCODEMP, A.BDCODCOL, A.BDDATAAD, A.BDLIQUIDO from ") + kTable + " A where 1 = 1";
    DbParams params;
    if (company > 0) {
        sql += " and A.BDCODEMP = ?";
        params.push_back(company);
    }
    if (employee > 0) {
        sql += " and A.BDCODCOL = ?";
        params.push_back(employee);
    }
    if (aPartirDe > 0) {
        sql += " and A.BDDATAAD >= ?";
        // Integer division splits the yyyymmdd number: 20240315 gives 2024, then 202403 % 100 = 3,
        // then 15.
        params.push_back(TDateTime_VEK::FromYmd(aPartirDe / 10000, aPartirDe / 100 % 100, aPartirDe % 100));
    }
    CommandText(sql + " order by A.BDCODEMP, A.BDCODCOL, A.BDDATAAD desc", CommandMode::Open, params);
    return !IsEmpty();
}

}  // namespace pm
