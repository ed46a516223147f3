#pragma once
#include <filesystem>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>

#include "platform/db/ConnectionSettings.h"

namespace pm::cli {

// `paymodule user add CODE NAME [--admin]` and `paymodule user password CODE`: the
// installation's users and their passwords. The password is read from `in` (twice, without echo,
// when it is a terminal), never from the command line, which others can see. A run interrupted
// at the prompt gives the terminal its echo back and ends by its signal.
void UserAdd(const ConnectionSettings& settings, int code, const std::string& name, bool administrator, std::istream& in,
             std::ostream& out);
void UserPassword(const ConnectionSettings& settings, int code, std::istream& in, std::ostream& out);

// `paymodule user key CODE [--file FILE]`: a new run key for the user, written to `file` (readable
// by its owner alone) for the scheduled runs that name it in "run.key_file"; the earlier key no
// longer holds.
void UserKey(const ConnectionSettings& settings, int code, const std::filesystem::path& file, std::ostream& out);

// The password a run is asked for: one line of `in`, typed without echo after `prompt` when it is a
// terminal; nullopt when the input ends first or the line is empty.
std::optional<std::string> ReadRunPassword(std::istream& in, std::ostream& out, std::string_view prompt);

}  // namespace pm::cli
