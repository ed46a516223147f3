#pragma once
#include <vector>

#include "platform/report/PreparedReport.h"

namespace pm::report {

// The data exports' view of a prepared report: one row per printed band that has texts, the page
// header of the first page only, no page footers; a text's column is the rank of its left edge
// among all the left edges of the report.
struct ReportTable {
    struct Row {
        std::vector<const PreparedReport::Item*> cells;  // one per column; nullptr where empty
    };
    std::vector<double> columns;  // left edges in millimetres, ascending
    std::vector<Row> rows;

    static ReportTable Of(const PreparedReport& report);
};

}  // namespace pm::report
