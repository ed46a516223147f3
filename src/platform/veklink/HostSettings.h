#pragma once
#include "platform/db/ConnectionSettings.h"

namespace pm {

class THostContext;

// The installation's support switches, from the host's settings file
//   {"support": {"switches": ["ManutencaoTabelas"]}}
// and from PM_SUPPORT_SWITCHES (names separated by commas), which adds to the file's. They turn
// on maintenance functions for the support team (the screens still ask for the administrator).
// A malformed section throws Error naming the file.
void ApplyHostSettings(THostContext& host, const ConnectionSettings::Environment& environment);

}  // namespace pm
