#pragma once
#include <string_view>
#include <vector>

#include "platform/db/ScriptStatement.h"

namespace pm {

// Splits a script of the engine's dialect into its statements. ";" ends a statement, and
// "SET TERM <t>" changes the terminator so that procedures and triggers can hold ";" in their
// bodies. Terminators inside comments (-- and /* */), quoted texts ('...', q'{...}') and quoted
// names ("...") do not count. An unterminated text or comment throws Error naming its line; text
// after the last terminator is one more statement.
std::vector<ScriptStatement> SplitSqlScript(std::string_view script);

}  // namespace pm
