#pragma once
#include "platform/core/Error.h"

namespace pm {

// An archive that cannot be opened or read, or a member that cannot be written out.
class EZipError : public Error {
public:
    using Error::Error;
};

}  // namespace pm
