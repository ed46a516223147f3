/*
 * Lists the stored CAGED exports. The caller's condition must name the table by the alias emp, and
 * an empty condition drops the where clause.
 */
#include "obligations/monthly/TKPX_BASE_TEXPCAGEDMGR.h"

namespace pm {

void TKPX_BASE_TEXPCAGEDMGR::SelectConsulta(const SqlCommand& empresas) {
    CommandText("select emp.* from KPX_BASE_TEXPCAGED emp" + (empresas.sql.empty() ? std::string() : " where " + empresas.sql) +
                    " order by emp.bdcodemp, emp.bdcompexpcaged desc, emp.bdtipoexpcaged",
                CommandMode::Open, empresas.params);
}

}  // namespace pm
