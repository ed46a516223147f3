#pragma once
#include "platform/core/Error.h"

namespace pm {

// A person could not have done this: the control is disabled, hidden, or its screen is behind
// a modal screen. Tests see it as a failure of the scenario, the desktop never forwards it.
class EUserActionRefused : public Error {
public:
    using Error::Error;
};

}  // namespace pm
