/*
 * Lists the stored file headers, filtered by company through their lines.
 */
#include "platform/paycontrols/sefip/TKPX_ARQ_EXP_SEFIPMGR.h"

namespace pm {

void TKPX_ARQ_EXP_SEFIPMGR::SelectConsultaArquivos(int empresa) {
    // The company is bound twice, for the zero test and the match; exists keeps a header with many
    // lines to one row.
    CommandText("select A.* from KPX_ARQ_EXP_SEFIP A where A.BDCHAVE is not null and (? = 0 or exists (select 1 from "
                "KPX_ARQ_EXP_SEFIP_REG R where R.BDCHAVE = A.BDCHAVE and R.BDCODEMP = ?)) "
                "order by A.BDCOMPETENCIA desc, A.BDORDEMEXPORTACAO desc, A.BDCHAVE desc",
                CommandMode::Open, {empresa, empresa});
}

}  // namespace pm
