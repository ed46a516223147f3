#include "platform/report/Report.h"

#include "platform/core/Texts.h"
#include "platform/report/ReportDataset.h"

namespace pm::report {

void Report::AddDataset(ReportDataset& dataset) { datasets_[ToUpper(dataset.Name())] = &dataset; }

ReportDataset* Report::FindDataset(std::string_view name) const {
    const auto it = datasets_.find(ToUpper(name));
    return it == datasets_.end() ? nullptr : it->second;
}

void Report::AddFunction(std::string_view name, std::string declaration, std::string category, std::string description,
                         Function handler) {
    functions_[ToUpper(name)] = {std::move(declaration), std::move(category), std::move(description), std::move(handler)};
}

const Report::FunctionInfo* Report::FindFunction(std::string_view name) const {
    const auto it = functions_.find(ToUpper(name));
    return it == functions_.end() ? nullptr : &it->second;
}

void Report::SetVariable(std::string_view name, DbValue value) { variables_[ToUpper(name)] = std::move(value); }

std::optional<DbValue> Report::FindVariable(std::string_view name) const {
    const auto it = variables_.find(ToUpper(name));
    if (it == variables_.end()) return std::nullopt;
    return it->second;
}

}  // namespace pm::report
