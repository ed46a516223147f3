/*
 * Reads the verba entries an employee has in one competence, joined with what a listing shows
 * beside each of them.
 */
#include "platform/paycontrols/verbas/TVerbasPrepFNMGR.h"

namespace pm {

void TVerbasPrepFNMGR::getConsultaVerbasReferencia(int empresa, int colaborador, int competencia) {
    // The left joins keep an entry whose verba, history record or centre is not found, with nulls
    // in those columns; the centre is reached through the history record.
    CommandText("select L.BDCODEMP, L.BDCODCOL, L.BDREFERENCIA, L.BDORDEM, L.BDCODVER, V.BDDESCVER, P.BDDATAENTRADA, "
                "P.BDHORAENTRADA, P.BDCODTPCC, T.BDNOMCTA, L.BDREFVPFN, L.BDVALVPFN, L.BDCODTIPO "
                "from KPXF_EMP_TVERBAPREPFN L "
                "left join KPX_BASE_TVERBAS V on V.BDCODVER = L.BDCODVER "
                "left join KPXF_EMP_TPREPFN P on P.BDCODEMP = L.BDCODEMP and P.BDCODCOL = L.BDCODCOL and P.BDORDEM = L.BDORDEM "
                "left join CENTROS_TPCC T on T.BDCODCENTRO = P.BDCODCENTRO and T.BDCODTPCC = P.BDCODTPCC "
                "where L.BDCODEMP = ? and L.BDCODCOL = ? and L.BDREFERENCIA = ? order by L.BDORDEM, L.BDCODVER",
                CommandMode::Open, {empresa, colaborador, competencia});
}

}  // namespace pm
