/*
 * Formats a company as its code padded to five digits, followed by any name.
 */
#include "app/desktop/TCompanyChoice.h"

#include <cstdio>

namespace pm {

std::string TCompanyChoice::Display() const {
    char code5[16];
    std::snprintf(code5, sizeof code5, "%05d", code);
    return name.empty() ? std::string(code5) : std::string(code5) + " - " + name;
}

}  // namespace pm
