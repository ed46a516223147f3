#pragma once
#include <functional>

#include "platform/db/Attachment.h"

namespace pm {

// What a new database gets before it takes its place: migrations, reference data, demo rows.
using DatabaseFill = std::function<void(Attachment&)>;

// Creates the database of `settings`, runs `fill` on it and returns it open. An embedded file is built
// under a temporary name beside the target, synced, and given the target's name only once `fill` has
// returned: whatever interrupts it (a crash, kill -9, a power cut), the target holds a whole database or
// nothing, and the next creation beside it removes what was left. A failure leaves behind no file and
// none of the folders it made; a new server database is dropped again. An existing target is refused.
Attachment CreateDatabase(const ConnectionSettings& settings, const DatabaseFill& fill);

}  // namespace pm
