/*
 * Looks for one code anywhere in the list, outermost or nested.
 */
#include "platform/db/EngineError.h"

namespace pm::fb {

bool EngineError::Has(intptr_t code) const {
    for (intptr_t c : codes)
        if (c == code) return true;
    return false;
}

}  // namespace pm::fb
