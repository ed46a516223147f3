#pragma once
#include <string>

#include "platform/db/DbRows.h"
#include "platform/db/DbValue.h"

namespace pm {

class DbContext;

// The rows of one select run in a read transaction of its own, committed once they are read: what
// a lookup of the individual calculation screens asks between two fields.
DbRows LeituraPropria(DbContext& db, const std::string& sql, const DbParams& params);

}  // namespace pm
