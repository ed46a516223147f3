/*
 * Runs one query in a short read transaction, committing before the collected rows go back to the
 * caller.
 */
#include "platform/db/ReadRows.h"

#include "platform/db/DbContext.h"
#include "platform/db/Transaction.h"

namespace pm {

DbRows ReadRows(DbContext& db, std::string_view sql, const DbParams& params) {
    Transaction reading(db.Connection(), DbContext::ReadOptions());
    DbRows rows = reading.Query(sql, params);
    reading.Commit();
    return rows;
}

}  // namespace pm
