#pragma once
#include <string>

namespace pm {

struct ScriptStatement {
    std::string text;
    int line = 0;  // line of the script where the statement begins, from 1

    // The statement's first line, for messages.
    std::string FirstLine() const;
};

}  // namespace pm
