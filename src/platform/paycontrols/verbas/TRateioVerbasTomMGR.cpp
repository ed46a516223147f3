/*
 * Reads the percentages by which a verba is divided, summed for one verba or listed with names.
 * The sum runs on a query object from the pool, while the listing opens on the manager itself.
 */
#include "platform/paycontrols/verbas/TRateioVerbasTomMGR.h"

#include "platform/dao/TSQLMGR.h"

namespace pm {

Currency TRateioVerbasTomMGR::GetPercentualAgrupado(int empresa, int colaborador, int competencia, int verba,
                                                    int exceto) const {
    TSQLMGRHandle sql = TSQLMGR::getSQLMgr_do_Pool(Db());
    // coalesce turns the null sum of no rows into 0. With entry 1 at 60 and entry 2 at 40, exceto
    // = 2 gives 60.
    sql->CommandText("select coalesce(sum(BDPERCRTV), 0) as PERC from KPXF_EMP_TRATEIO_VERBAS where BDCODEMP = ? and "
                     "BDCODCOL = ? and BDREFRTV = ? and BDCODVER = ? and BDCODRTV <> ?",
                     CommandMode::Open, {empresa, colaborador, competencia, verba, exceto});
    return sql->FN("PERC").AsCurrency();
}

void TRateioVerbasTomMGR::Select_Consulta(int empresa, int colaborador, int competencia) {
    // Each argument is bound twice because its second placeholder switches the condition off when
    // it is 0. The left joins keep an entry whose employee, verba or history record is not found.
    CommandText("select R.BDCODEMP, R.BDCODRTV, R.BDCODCOL, C.BDNOMCOL, R.BDORDEM, R.BDREFRTV, R.BDCODVER, V.BDDESCVER, "
                "P.BDCODTPCC, T.BDNOMCTA, R.BDPERCRTV, V.BDTIPOCODVER from KPXF_EMP_TRATEIO_VERBAS R "
                "left join VW_COLABORADORES_REF_ATUAL C on C.BDCODEMP = R.BDCODEMP and C.BDCODCOL = R.BDCODCOL "
                "left join KPX_BASE_TVERBAS V on V.BDCODVER = R.BDCODVER "
                "left join KPXF_EMP_TPREPFN P on P.BDCODEMP = R.BDCODEMP and P.BDCODCOL = R.BDCODCOL and P.BDORDEM = R.BDORDEM "
                "left join CENTROS_TPCC T on T.BDCODCENTRO = P.BDCODCENTRO and T.BDCODTPCC = P.BDCODTPCC "
                "where (R.BDCODEMP = ? or ? = 0) and (R.BDCODCOL = ? or ? = 0) and (R.BDREFRTV = ? or ? = 0) "
                "order by R.BDCODEMP, R.BDCODCOL, R.BDCODRTV",
                CommandMode::Open, {empresa, empresa, colaborador, colaborador, competencia, competencia});
}

}  // namespace pm
