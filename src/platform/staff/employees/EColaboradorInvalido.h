#pragma once
#include "platform/core/Error.h"

namespace pm {

// An employee record that cannot be written as given; the message says what to fix.
class EColaboradorInvalido : public Error {
public:
    using Error::Error;
};

}  // namespace pm
