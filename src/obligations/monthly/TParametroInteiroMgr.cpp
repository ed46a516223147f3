/*
 * Reads and stores whole-number settings by name. A name without a row yields no pair, whereas a
 * row with a null value yields 0.
 */
#include "obligations/monthly/TParametroInteiroMgr.h"

#include "platform/db/DbContext.h"
#include "platform/db/DbRows.h"
#include "platform/db/ReadRows.h"
#include "platform/db/Filter.h"
#include "platform/db/UnitOfWork.h"

namespace pm {

std::vector<std::pair<std::string, int>> TParametroInteiroMgr::Le(DbContext& db, const std::vector<std::string>& nomes) {
    // The query sets no order, so callers must match the pairs by name and not by their position
    // in nomes.
    const Filter::Sql where = Filter().WhereIn("BDPARAM", std::vector<DbValue>(nomes.begin(), nomes.end())).RenderNamed();
    const DbRows r = ReadRows(db, "select BDPARAM, BDVALORINT from TPARAMETRO where " + where.text, where.params);
    std::vector<std::pair<std::string, int>> valores;
    for (const DbRow& linha : r.rows) valores.emplace_back(linha[0].AsString(), linha[1].IsNull() ? 0 : linha[1].AsInt32());
    return valores;
}

void TParametroInteiroMgr::Grava(DbContext& db, const std::string& nome, int valor) {
    UnitOfWork gravacao(db);
    // Matching on BDPARAM updates an existing row and inserts one otherwise.
    gravacao.Execute("update or insert into TPARAMETRO (BDPARAM, BDVALORINT) values (?, ?) matching (BDPARAM)", {nome, valor});
    gravacao.Commit();
}

}  // namespace pm
