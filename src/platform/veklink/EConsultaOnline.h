#pragma once
#include <string>

#include "platform/core/Error.h"

namespace pm {

// A lookup of public registry data that got no usable answer: the service answered an error, an
// answer that does not hold what was asked, or could not be reached. The message says which, in
// words a clerk reads.
class EConsultaOnline : public Error {
public:
    explicit EConsultaOnline(const std::string& message) : Error(message) {}
};

}  // namespace pm
