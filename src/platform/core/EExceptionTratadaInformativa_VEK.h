#pragma once
#include "platform/core/Error.h"

namespace pm {

// A process stops to inform the user, not because of a fault: shown as information, not as an error.
class EExceptionTratadaInformativa_VEK : public Error {
public:
    using Error::Error;
};

}  // namespace pm
