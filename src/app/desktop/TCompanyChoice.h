#pragma once
#include <string>

namespace pm {

struct TCompanyChoice {
    int code = 0;
    std::string name;
    // "00001 - Name", as the company is chosen.
    std::string Display() const;
};

}  // namespace pm
