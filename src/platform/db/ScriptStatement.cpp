/*
 * Shortens a statement for messages: first line, trailing blanks removed, at most 120 bytes before
 * "...".
 */
#include "platform/db/ScriptStatement.h"

#include <cstddef>

namespace pm {

std::string ScriptStatement::FirstLine() const {
    constexpr size_t kMaxShown = 120;
    std::string first = text.substr(0, text.find('\n'));
    // For an all-blank line the search gives npos, and npos + 1 is 0, so everything is erased.
    first.erase(first.find_last_not_of(" \t\r\n\f\v") + 1);
    if (first.size() > kMaxShown) first = first.substr(0, kMaxShown) + "...";
    return first;
}

}  // namespace pm
