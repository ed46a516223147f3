/*
 * Derives write options from the connection's own, changing the lock wait alone to zero.
 */
#include "platform/db/NoWaitWriteOptions.h"

#include "platform/db/DbContext.h"

namespace pm {

TransactionOptions NoWaitWriteOptions(const DbContext& db) {
    TransactionOptions options = db.WriteOptions();
    options.lockTimeoutSeconds = 0;
    return options;
}

}  // namespace pm
