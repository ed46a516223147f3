/*
 * Opens one query over the reimbursement settings that looks up the company name and the pay item
 * descriptions beside their codes.
 */
#include "platform/paycontrols/verbas/TKPXF_EMP_CONFVERBAS_REEMBOLSOMGR.h"

#include <string>

namespace pm {

void TKPXF_EMP_CONFVERBAS_REEMBOLSOMGR::SelectConsulta() {
    // Left joins keep a setting whose company or pay item finds no match, with a null name or
    // description. Company 0 takes its name from the literal instead of the join.
    CommandText(
        "select R.*, iif(R.BDCODEMP = 0, cast('Configuração padrão' as varchar(150)), E.BDNOMEMP) as BDNOMEMP, "
        "T.BDDESCVER as BDDESCTITULAR, D.BDDESCVER as BDDESCDEPENDENTE, TR.BDDESCVER as BDDESCTITULARRRA, "
        "DR.BDDESCVER as BDDESCDEPENDENTERRA from KPXF_EMP_TCONFVERBAS_REEMBOLSO R "
        "left join VW_TEMPRESAS_REF E on E.BDCODEMP = R.BDCODEMP "
        "left join KPX_BASE_TVERBAS T on T.BDCODVER = R.BDVERBAREEMBOLSOTITULAR "
        "left join KPX_BASE_TVERBAS D on D.BDCODVER = R.BDVERBAREEMBOLSODEPENDENTE "
        "left join KPX_BASE_TVERBAS TR on TR.BDCODVER = R.BDVERBAREEMBOLSOTITULARRRA "
        "left join KPX_BASE_TVERBAS DR on DR.BDCODVER = R.BDVERBAREEMBOLSODEPENDENTERRA order by R.BDCODEMP",
        CommandMode::Open);
}

}  // namespace pm
