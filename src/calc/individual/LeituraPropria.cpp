#include "calc/individual/LeituraPropria.h"

#include "platform/db/DbContext.h"
#include "platform/db/Transaction.h"

namespace pm {

DbRows LeituraPropria(DbContext& db, const std::string& sql, const DbParams& params) {
    Transaction leitura(db.Connection(), DbContext::ReadOptions());
    DbRows linhas = leitura.Query(sql, params);
    leitura.Commit();
    return linhas;
}

}  // namespace pm
