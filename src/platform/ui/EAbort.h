#pragma once
#include "platform/core/Error.h"

namespace pm {

// Silent stop of the current handler: an exit check that keeps the focus on its edit, a step
// that gives up after telling the user. The message pump swallows it; nothing is shown.
class EAbort : public Error {
public:
    EAbort() : Error("Operação abortada") {}
};
[[noreturn]] inline void Abort() { throw EAbort(); }

}  // namespace pm
