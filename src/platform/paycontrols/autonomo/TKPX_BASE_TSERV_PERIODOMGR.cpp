/*
 * Opens the consult of recurring services, in key order, through the command support inherited
 * from TDAOFactory.
 */
#include "platform/paycontrols/autonomo/TKPX_BASE_TSERV_PERIODOMGR.h"

namespace pm {

void TKPX_BASE_TSERV_PERIODOMGR::getConsulta(int empresa, int terceiro) {
    // Each value is bound twice, for the "0 or less" test and the comparison, so the list must
    // keep these pairs.
    CommandText("select P.BDCODEMP, P.BDCODTER, P.BDCODSEQ, P.BDREFINI, P.BDREFFIM, P.BDVALORSERV, P.BDDIASERV, P.BDDIASPAG, "
                "P.BDCODTPCC, C.BDNOMCTA, P.BDCODTIPOSERV, cast(null as varchar(150)) as BDDESCTIPOSERV "
                "from KPX_BASE_TSERV_PERIODO P left join CENTROS_TPCC C on (C.BDCODCENTRO = P.BDCODCENTRO and "
                "C.BDCODTPCC = P.BDCODTPCC) where (? <= 0 or P.BDCODEMP = ?) and (? <= 0 or P.BDCODTER = ?) "
                "order by P.BDCODEMP, P.BDCODTER, P.BDCODSEQ",
                CommandMode::Open, {empresa, empresa, terceiro, terceiro});
}

}  // namespace pm
