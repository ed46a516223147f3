/*
 * Builds the SQL for a list of pay items kept under one key, with table and column names supplied
 * by the derived class. Screen and stored list share one select, so both see the same rows in the
 * same order.
 */
#include "platform/staff/managers/TConfigVerbasMGR.h"

#include "platform/db/DbRows.h"
#include "platform/db/Transaction.h"

namespace pm {

// The base class is initialised first, while tabela still holds the name; only then is it moved
// into the member. The names go straight into the SQL text, so they must be fixed identifiers.
TConfigVerbasMGR::TConfigVerbasMGR(DbContext& db, TComponent* owner, bool cad, std::string tabela,
                                   std::string colunaChave, std::string colunaVerba)
    : TDAOFactory(db, owner, cad, tabela),
      tabela_(std::move(tabela)),
      colunaChave_(std::move(colunaChave)),
      colunaVerba_(std::move(colunaVerba)) {}

std::string TConfigVerbasMGR::SelectDaChave() const {
    return "select X." + colunaChave_ + ", X." + colunaVerba_ + ", X." + colunaVerba_ + " \"" + kColunaCodigo +
           "\", Y.BDDESCVER, Y.BDDESCVER \"" + kColunaDescricao + "\"" + ColunasExtras() + " from " + tabela_ +
           " X left join KPX_BASE_TVERBAS Y on (Y.BDCODVER = X." + colunaVerba_ + ") where X." + colunaChave_ +
           " = ? order by X." + colunaVerba_;
}

void TConfigVerbasMGR::SelectConfigVerbas(int64_t chave) { CommandText(SelectDaChave(), CommandMode::Open, {chave}); }

std::vector<TVerbaConfig> TConfigVerbasMGR::VerbasGravadas(Transaction& t, int64_t chave) const {
    std::vector<TVerbaConfig> verbas;
    // Cells are read by position: 1 is the code and 3 the description. Extra columns are appended
    // after these and do not shift them.
    for (const DbRow& r : t.Query(SelectDaChave(), {chave}).rows)
        verbas.push_back({r[1].AsInt32(), r[3].IsNull() ? std::string() : r[3].AsString()});
    return verbas;
}

void TConfigVerbasMGR::InsertConfigVerbas(Transaction& t, int64_t chave, int codigo) const {
    t.Execute("insert into " + tabela_ + " (" + colunaChave_ + ", " + colunaVerba_ + ") values (?, ?)", {chave, codigo});
}

void TConfigVerbasMGR::DeleteConfigVerbas(Transaction& t, int64_t chave) const {
    t.Execute("delete from " + tabela_ + " where " + colunaChave_ + " = ?", {chave});
}

}  // namespace pm
