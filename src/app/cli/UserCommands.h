#pragma once
#include <iosfwd>
#include <string>

#include "platform/db/ConnectionSettings.h"

namespace pm::cli {

// `paymodule user add CODE NAME [--admin]` and `paymodule user password CODE`: the
// installation's users and their passwords. The password is read from `in` (twice, without echo,
// when it is a terminal), never from the command line, which others can see. A run interrupted
// at the prompt gives the terminal its echo back and ends by its signal.
void UserAdd(const ConnectionSettings& settings, int code, const std::string& name, bool administrator, std::istream& in,
             std::ostream& out);
void UserPassword(const ConnectionSettings& settings, int code, std::istream& in, std::ostream& out);

}  // namespace pm::cli
