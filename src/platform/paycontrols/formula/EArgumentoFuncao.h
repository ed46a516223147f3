#pragma once
#include "platform/core/Error.h"

namespace pm::formula {

// A function's argument that it cannot use (ARRED with 5 decimals); the interpreter adds the
// pay item and the position.
class EArgumentoFuncao : public Error {
public:
    using Error::Error;
};

}  // namespace pm::formula
