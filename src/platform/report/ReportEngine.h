#pragma once
#include <memory>
#include <vector>

#include "platform/report/PreparedReport.h"

namespace pm::report {

class Report;

// Lays a report out on pages: title, page header and footer, the master rows with their groups
// and details, the summary, page numbers and aggregates. With a split formula it gives one
// document per value, in the order the master rows bring them. Expressions are compiled once per
// engine; an error in one throws Error naming it, and nothing is prepared.
class ReportEngine {
public:
    explicit ReportEngine(const Report& report);
    ~ReportEngine();

    std::vector<PreparedReport> Prepare();

    struct Impl;

private:
    std::unique_ptr<Impl> impl_;
};

}  // namespace pm::report
