#pragma once
#include <string>
#include <vector>

#include "platform/report/ReportBand.h"
#include "platform/report/ReportGroup.h"

namespace pm::report {

// The band printed once per visible row of a dataset, with its groups (outermost first), a
// header before the first row and a footer after the last, and the detail bands printed under
// every row (their datasets follow this one through SetMaster).
struct ReportDataBand {
    std::string dataset;
    ReportBand band;
    ReportBand header;
    ReportBand footer;
    std::vector<ReportGroup> groups;
    std::vector<ReportDataBand> details;
    bool printIfEmpty = false;           // header and footer also when the dataset has no rows
    bool repeatHeaderOnNewPage = false;  // the header again at the top of a page its rows continue on
};

}  // namespace pm::report
