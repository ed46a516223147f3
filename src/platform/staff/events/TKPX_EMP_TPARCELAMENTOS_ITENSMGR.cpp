/*
 * Reads an employee's instalments of a competence, with their loan's contract and consigned mark,
 * into the cursor the getters use.
 */
#include "platform/staff/events/TKPX_EMP_TPARCELAMENTOS_ITENSMGR.h"

namespace pm {

bool TKPX_EMP_TPARCELAMENTOS_ITENSMGR::Select_ReciboSalario(int empresa, int colaborador, int competencia, int parcelamento) {
    DbParams params{empresa, colaborador, competencia};
    std::string sql =
        "select I.BDCODEMP, I.BDCODCOL, I.BDCODPARC, I.BDREFPI, I.BDPARCELAPI, I.BDVALORPI, I.BDVALORDESC, P.BDECONSIGNADO, "
        "P.BDCONTRATOPAR from KPX_EMP_TPARCELAMENTOS_ITENS I join KPX_EMP_TPARCELAMENTOS P on P.BDCODEMP = I.BDCODEMP and "
        "P.BDCODCOL = I.BDCODCOL and P.BDCODPARC = I.BDCODPARC where I.BDCODEMP = ? and I.BDCODCOL = ? and I.BDREFPI = ?";
    // The loan's condition comes after the three fixed ones, so its value goes last; 0 or less
    // leaves the loans unrestricted.
    if (parcelamento > 0) {
        sql += " and I.BDCODPARC = ?";
        params.push_back(parcelamento);
    }
    CommandText(sql + " order by I.BDCODPARC, I.BDPARCELAPI", CommandMode::Open, params);
    return !IsEmpty();
}

}  // namespace pm
