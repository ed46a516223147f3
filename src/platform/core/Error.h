#pragma once
#include <stdexcept>

namespace pm {

// Root of the system's exceptions: a program fault or a failed operation with a clear message.
class Error : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace pm
