#pragma once
#include "platform/core/Error.h"

namespace pm {

// Arithmetic that would leave the range of its type.
class EOverflowError : public Error {
public:
    using Error::Error;
};

}  // namespace pm
