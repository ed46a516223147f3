#pragma once
#include "platform/core/Error.h"

namespace pm {

// An exchange that did not get an answer: the message says why in Portuguese, naming the server
// (never a password, token or query string of the address).
class EHttpsError : public Error {
public:
    enum class Kind { Timeout, Certificate, ClientCertificate, Connection, Refused, TooLarge, Other };
    EHttpsError(Kind kind, const std::string& message) : Error(message), kind_(kind) {}
    Kind GetKind() const { return kind_; }

private:
    Kind kind_;
};

}  // namespace pm
