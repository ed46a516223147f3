#pragma once
#include "platform/db/EDatabaseError.h"

namespace pm {

// The database could not be opened or created (missing, locked by another program, not a database,
// no permission, server unreachable, login refused). The message names the database, never the password.
class EConnectionError : public EDatabaseError {
public:
    using EDatabaseError::EDatabaseError;
};

}  // namespace pm
