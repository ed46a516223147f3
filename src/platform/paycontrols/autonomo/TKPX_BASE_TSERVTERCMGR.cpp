/*
 * Opens the consult of service entries through the command support inherited from TDAOFactory,
 * filtered by up to three optional keys.
 */
#include "platform/paycontrols/autonomo/TKPX_BASE_TSERVTERCMGR.h"

namespace pm {

void TKPX_BASE_TSERVTERCMGR::getConsulta(int empresa, int terceiro, int competencia) {
    // Each filter value is bound twice, once to switch the filter off and once to compare: with 5,
    // 0, 202403 the contributor test passes for every row. The left joins keep a service whose
    // centre, city or activity has no register row.
    CommandText("select S.BDCODEMP, S.BDCODTER, S.BDCODSERV, S.BDNRDOC, S.BDDATASERV, S.BDHORASERV, S.BDDATAPAGSERV, "
                "S.BDDATACONTABILIZACAO, S.BDVALORSERV, S.BDCODTPCC, C.BDNOMCTA, S.BDCODCID, CID.BDNOMCID, S.BDCODATVM, "
                "A.BDDESCATVM, S.BDCODTIPO, S.BDPERCISS, S.BDOBSSERV, S.BDCODTIPOSERV, "
                "cast(null as varchar(60)) as BDDESCRICAO, cast(null as varchar(150)) as BDDESCTIPOSERV "
                "from KPX_BASE_TSERVTERC S "
                "left join CENTROS_TPCC C on (C.BDCODCENTRO = S.BDCODCENTRO and C.BDCODTPCC = S.BDCODTPCC) "
                "left join TCIDADE CID on (CID.BDCODCID = S.BDCODCID) "
                "left join TATVMUNICIPAL A on (A.BDCODEMP = S.BDCODEMP and A.BDCODATVM = S.BDCODATVM) "
                "where (? <= 0 or S.BDCODEMP = ?) and (? <= 0 or S.BDCODTER = ?) and (? <= 0 or S.BDREFSERV = ?) "
                "order by S.BDCODEMP, S.BDCODTER, S.BDCODSERV",
                CommandMode::Open, {empresa, empresa, terceiro, terceiro, competencia, competencia});
}

}  // namespace pm
