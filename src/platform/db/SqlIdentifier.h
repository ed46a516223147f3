#pragma once
#include <string>
#include <string_view>

namespace pm {

// Table, column and savepoint names reach SQL text only from code. These checks keep it so: a
// plain identifier is a letter followed by letters, digits, '_' or '$', at most 31 characters.
bool IsPlainIdentifier(std::string_view name);
// The name itself, or Error naming it when it is not a plain identifier.
std::string_view CheckedIdentifier(std::string_view name);
// Case-insensitive, as the engine compares unquoted names.
bool SameIdentifier(std::string_view a, std::string_view b);
std::string UpperIdentifier(std::string_view name);

}  // namespace pm
