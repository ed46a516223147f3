/*
 * Turns a file's amount field into a Currency, trimming first so that blanks alone give zero.
 */
#include "platform/vekbase/FileAmount.h"

#include "platform/core/Texts.h"

namespace pm {

Currency ReadFileAmount(std::string_view text) {
    const std::string_view trimmed = Trim(text);
    if (trimmed.empty()) return Currency::Zero();
    return Currency::Parse(trimmed);
}

}  // namespace pm
