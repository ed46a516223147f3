#pragma once
#include <string_view>

#include "platform/db/DbRows.h"
#include "platform/db/DbValue.h"

namespace pm {

class DbContext;

// One select in a read transaction of its own: what was committed when it ran.
DbRows ReadRows(DbContext& db, std::string_view sql, const DbParams& params = {});

}  // namespace pm
