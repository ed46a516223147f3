/*
 * Looks up one stored allocation record by its key and adds its centre's name from CENTROS_TPCC.
 */
#include "platform/paycontrols/verbas/TPrepFNMGR.h"

namespace pm {

bool TPrepFNMGR::SelectHistorico(int empresa, int colaborador, int ordem) {
    // The left join keeps a record without a matching centre, with BDNOMCTA null.
    CommandText("select P.*, T.BDNOMCTA from KPXF_EMP_TPREPFN P left join CENTROS_TPCC T on T.BDCODCENTRO = P.BDCODCENTRO "
                "and T.BDCODTPCC = P.BDCODTPCC where P.BDCODEMP = ? and P.BDCODCOL = ? and P.BDORDEM = ?",
                CommandMode::Open, {empresa, colaborador, ordem});
    return !IsEmpty();
}

}  // namespace pm
