/*
 * Looks up one employee's e-mail by company and employee code with a single query; when no row
 * matches, the result is an empty string.
 */
#include "entries/TConsultaVales.h"

#include "platform/db/DbContext.h"
#include "platform/db/DbRows.h"
#include "platform/db/ReadRows.h"

namespace pm {

std::string TConsultaVales::EmailColaborador(DbContext& db, int empresa, int colaborador) {
    const DbRows r = ReadRows(db, "select BDEMAILCOL from VW_COLABORADORES_REF_ATUAL where BDCODEMP = ? and BDCODCOL = ?",
                                  {empresa, colaborador});
    return r.rows.empty() ? std::string() : r.At(0, "BDEMAILCOL").AsString();
}

}  // namespace pm
