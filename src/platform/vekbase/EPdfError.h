#pragma once
#include "platform/core/Error.h"

namespace pm {

// A PDF whose text cannot be read: a file over the limits its reader stated, or a damaged stream.
class EPdfError : public Error {
public:
    using Error::Error;
};

}  // namespace pm
