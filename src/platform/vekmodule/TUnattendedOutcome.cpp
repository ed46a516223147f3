#include "platform/vekmodule/TUnattendedOutcome.h"

#include <algorithm>

namespace pm {

int TUnattendedOutcome::Count(TTipoInconsistencia tipo) const {
    return static_cast<int>(
        std::count_if(occurrences.begin(), occurrences.end(), [tipo](const Occurrence& o) { return o.tipo == tipo; }));
}

}  // namespace pm
