#pragma once
#include "platform/db/EDatabaseError.h"

namespace pm {

// A migration could not be applied; the database stays at the version it had before that migration.
class EMigrationError : public EDatabaseError {
public:
    using EDatabaseError::EDatabaseError;
};

}  // namespace pm
