#pragma once
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace pm::fb {

// What the engine said: its formatted message, the error codes in order, the OS error number and
// the string arguments (operation, file name ...).
struct EngineError {
    std::string message;
    std::vector<intptr_t> codes;
    int osError = 0;
    std::vector<std::string> arguments;
    // Each argument with the error code it belongs to.
    std::vector<std::pair<intptr_t, std::string>> codeArguments;
    bool Has(intptr_t code) const;
};

}  // namespace pm::fb
