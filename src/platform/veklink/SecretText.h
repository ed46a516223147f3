#pragma once
#include <string>

namespace pm {

// A password, token or certificate passphrase: reachable only through Reveal(), for the call
// that needs it, and with no stream or format operator, so that it cannot end up in a log line.
class SecretText {
public:
    SecretText() = default;
    explicit SecretText(std::string value) : value_(std::move(value)) {}
    const std::string& Reveal() const { return value_; }
    bool Empty() const { return value_.empty(); }

private:
    std::string value_;
};

}  // namespace pm
