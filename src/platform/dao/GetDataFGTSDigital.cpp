/*
 * Reads the company's row in a short read transaction of its own, ended before the row is looked
 * at; a missing row and a null date both come back empty.
 */
#include "platform/dao/GetDataFGTSDigital.h"

#include "platform/db/DbContext.h"
#include "platform/db/DbRows.h"
#include "platform/db/Transaction.h"

namespace pm {

TDateTime_VEK GetDataFGTSDigital(DbContext& db, int empresa) {
    Transaction leitura(db.Connection(), DbContext::ReadOptions());
    const DbRows fase = leitura.Query("select BDDATAFGTSDIGITAL from KPX_ESOCIAL_TFASEAMENTO where BDCODEMP = ?", {empresa});
    leitura.Commit();
    return fase.rows.empty() || fase.rows.front()[0].IsNull() ? TDateTime_VEK() : fase.rows.front()[0].AsDate();
}

}  // namespace pm
