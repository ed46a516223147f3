#pragma once
#include "platform/db/Transaction.h"

namespace pm {

class DbContext;

// The connection's writing options with no wait for a row another transaction holds: the conflict
// is reported at once (ERecordInUse), as a hold that one holder keeps at a time needs.
TransactionOptions NoWaitWriteOptions(const DbContext& db);

}  // namespace pm
