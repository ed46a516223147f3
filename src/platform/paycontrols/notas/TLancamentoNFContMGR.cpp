/*
 * Duplicate check and consult of the invoices of participants and cost centres: the check counts
 * on a pooled query, the consult goes through the base's AbreConsulta.
 */
#include "platform/paycontrols/notas/TLancamentoNFContMGR.h"

#include "platform/dao/TSQLMGR.h"

namespace pm {

bool TLancamentoNFContMGR::ExisteUnique(int empresa, int competencia, const std::string& notaFiscal, int tipo, int terceiro,
                                        int plano, int64_t centroCusto, int chave) const {
    // Only the stored number is trimmed, so `notaFiscal` must come without leading blanks. The
    // test on BDCHAVE keeps an entry under edit from counting as its own duplicate.
    TSQLMGRHandle sql = TSQLMGR::getSQLMgr_do_Pool(Db());
    // An empty participant, plan or cost centre is stored as null or 0: both compare as 0.
    sql->CommandText("select count(*) as QTD from KPXF_EMP_TNFCONT where BDCODEMP = ? and BDREFNF = ? and "
                     "trim(BDNOTAFISCAL) = ? and coalesce(BDTIPONF, 0) = ? and coalesce(BDCODTER, 0) = ? and "
                     "coalesce(BDCODCENTRO, 0) = ? and coalesce(BDCODTPCC, 0) = ? and BDCHAVE <> ?",
                     CommandMode::Open, {empresa, competencia, notaFiscal, tipo, terceiro, plano, centroCusto, chave});
    return sql->FN("QTD").AsInteger() > 0;
}

void TLancamentoNFContMGR::getConsultaNFCont(int empresa) {
    // Left joins keep an invoice that names no participant or no cost centre.
    AbreConsulta(empresa, ", T.BDNOMTER as bdNOMETER, C.BDNOMCTA as bdNOMETOM",
                 "left join TTERCEIROS T on T.BDCODTER = N.BDCODTER "
                 "left join CENTROS_TPCC C on C.BDCODCENTRO = N.BDCODCENTRO and C.BDCODTPCC = N.BDCODTPCC");
}

}  // namespace pm
