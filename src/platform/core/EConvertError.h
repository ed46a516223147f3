#pragma once
#include "platform/core/Error.h"

namespace pm {

// Text that cannot be read as the value asked for (money, competence, date, document number).
class EConvertError : public Error {
public:
    using Error::Error;
};

}  // namespace pm
