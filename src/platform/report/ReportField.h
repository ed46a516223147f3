#pragma once
#include <string>

#include "platform/db/DbValue.h"

namespace pm::report {

// One field of a dataset: what a template names and what its values are.
struct ReportField {
    std::string name;
    DbValue::Kind kind = DbValue::Kind::Text;
    unsigned size = 0;  // characters of a text field; 0 when not limited
    bool required = false;
};

}  // namespace pm::report
