/*
 * Reads for the casual-work totals: the consult opens on the manager's own cursor, while the
 * taker's lotação lookup runs on a pooled query.
 */
#include "platform/paycontrols/notas/TKPX_EMP_TTRABAVULSOMGR.h"

#include "platform/core/Texts.h"
#include "platform/dao/TSQLMGR.h"

namespace pm {

void TKPX_EMP_TTRABAVULSOMGR::SelectConsulta(int empresa) {
    // `empresa` is bound twice: 0 makes the second test true for every row.
    CommandText("select A.*, C.BDNOMCTA from KPX_EMP_TTRABAVULSO A left join CENTROS_TPCC C on C.BDCODCENTRO = "
                "A.BDCODCENTRO and C.BDCODTPCC = A.BDCODTPCC where (A.BDCODEMP = ? or ? = 0) order by A.BDCODEMP, "
                "A.BDREF, A.BDCHAVE",
                CommandMode::Open, {empresa, empresa});
}

std::string TKPX_EMP_TTRABAVULSOMGR::LotacaoTomador(int plano, int64_t tomador) const {
    TSQLMGRHandle sql = TSQLMGR::getSQLMgr_do_Pool(Db());
    // BDCODCENTRO is matched with the plan and BDCODTPCC with the taker, so the order of the binds
    // matters.
    sql->CommandText("select BDCODLOTACAO from KPX_BASE_TCUSTOM where BDCODCENTRO = ? and BDCODTPCC = ?", CommandMode::Open,
                     {plano, tomador});
    return sql->IsEmpty() ? std::string() : std::string(Trim(sql->FN("BDCODLOTACAO").AsString()));
}

}  // namespace pm
