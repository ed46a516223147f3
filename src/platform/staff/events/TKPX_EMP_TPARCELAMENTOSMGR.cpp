/*
 * Lists one employee's loan instalments for one competence and leaves them in the manager's
 * cursor. The inner join drops a loan that has no instalment in that competence, and several
 * instalments of one loan follow their own number.
 */
#include "platform/staff/events/TKPX_EMP_TPARCELAMENTOSMGR.h"

namespace pm {

bool TKPX_EMP_TPARCELAMENTOSMGR::GetSelect_Calc_Individual_Novo(int company, int employee, int competence) {
    CommandText(
        "select P.BDCODPARC, P.BDDATAINI, P.BDREFINIPAR, P.BDCONTRATOPAR, P.BDNOMBAN, P.BDECONSIGNADO,"
        " I.BDREFPI, I.BDPARCELAPI, I.BDVALORPI, I.BDVALORDESC, I.BDMAXIMOPAR, I.BDDESCCALCPAR,"
        " I.BDMAXIMOPAR_FER, I.BDDESCCALCPAR_FER"
        " from KPX_EMP_TPARCELAMENTOS P join KPX_EMP_TPARCELAMENTOS_ITENS I on I.BDCODEMP = P.BDCODEMP"
        " and I.BDCODCOL = P.BDCODCOL and I.BDCODPARC = P.BDCODPARC"
        " where P.BDCODEMP = ? and P.BDCODCOL = ? and I.BDREFPI = ?"
        " order by P.BDDATAINI, P.BDCODPARC, I.BDPARCELAPI",
        CommandMode::Open, {company, employee, competence});
    return !IsEmpty();
}

}  // namespace pm
