#pragma once
#include "platform/core/Error.h"

namespace pm {

// Division by zero: always a program fault, never a silent zero.
class EZeroDivide : public Error {
public:
    using Error::Error;
};

}  // namespace pm
