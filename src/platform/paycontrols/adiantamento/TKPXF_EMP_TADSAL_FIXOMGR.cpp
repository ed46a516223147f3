/*
 * Opens the listing of fixed salary advances, binding each filter value twice so that a zero
 * switches its own condition off and leaves the other in force.
 */
#include "platform/paycontrols/adiantamento/TKPXF_EMP_TADSAL_FIXOMGR.h"

namespace pm {

void TKPXF_EMP_TADSAL_FIXOMGR::Select_Consulta(int empresa, int colaborador) {
    CommandText("select F.BDCODEMP, F.BDCODCOL, C.BDNOMCOL, F.BDREFADSAL, F.BDVALORADSAL from KPXF_EMP_TADSAL_FIXO F "
                "left join VW_COLABORADORES_REF_ATUAL C on C.BDCODEMP = F.BDCODEMP and C.BDCODCOL = F.BDCODCOL "
                "where (? = 0 or F.BDCODEMP = ?) and (? = 0 or F.BDCODCOL = ?) order by F.BDCODEMP, F.BDCODCOL, F.BDREFADSAL",
                CommandMode::Open, {empresa, empresa, colaborador, colaborador});
}

}  // namespace pm
