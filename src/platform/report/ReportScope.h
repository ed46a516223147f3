#pragma once
#include <optional>
#include <string_view>
#include <vector>

#include "platform/db/DbValue.h"

namespace pm::report {

class ReportDataset;

// What an expression reaches while the engine prints: the datasets by name, the report's
// variables (page numbers, aggregates, user values) and the functions registered by the caller.
class ReportScope {
public:
    virtual ~ReportScope() = default;
    // nullptr when the report has no dataset of that name.
    virtual ReportDataset* FindDataset(std::string_view name) = 0;
    virtual std::optional<DbValue> Variable(std::string_view name) = 0;
    virtual std::optional<DbValue> Call(std::string_view name, const std::vector<DbValue>& args) = 0;
};

}  // namespace pm::report
