/*
 * Lists bank branches with their bank's name, for one bank or for all.
 */
#include "platform/staff/registers/TBancosAgMGR.h"

#include <string>

namespace pm {

void TBancosAgMGR::getConsultaAgencias(int banco) {
    std::string sql = "select A.*, B.BDNOMBAN from TBANCOS_AG A left join TBANCOS B on B.BDCODBAN = A.BDCODBAN";
    DbParams params;
    // Zero or a negative code adds no condition and no parameter.
    if (banco > 0) {
        sql += " where A.BDCODBAN = ?";
        params.push_back(banco);
    }
    CommandText(sql + " order by A.BDCODBAN, A.BDCODAG", CommandMode::Open, params);
}

}  // namespace pm
