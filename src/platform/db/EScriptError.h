#pragma once
#include "platform/db/EDatabaseError.h"

namespace pm {

// A statement of a script failed and the script left nothing. what() is "comando N: <first line
// of the statement>: <message>"; the engine's codes and the statement are those of the failure.
class EScriptError : public EDatabaseError {
public:
    using EDatabaseError::EDatabaseError;
};

}  // namespace pm
