#pragma once
#include "platform/core/Errors.h"

namespace pm {

// Silent stop of the current handler: an exit check that keeps the focus on its edit, a step
// that gives up after telling the user. The message pump swallows it; nothing is shown.
class EAbort : public Error {
public:
    EAbort() : Error("Operação abortada") {}
};
[[noreturn]] inline void Abort() { throw EAbort(); }

// A person could not have done this: the control is disabled, hidden, or its screen is behind
// a modal screen. Tests see it as a failure of the scenario, the desktop never forwards it.
class EUserActionRefused : public Error {
public:
    using Error::Error;
};

}  // namespace pm
