#pragma once
#include <span>
#include <string>

#include "platform/report/ReportBand.h"

namespace pm::report {

// One column of a listing: its title over the column and the detail band's expression under it.
struct ReportColumn {
    std::string title;
    double width = 0;  // millimetres; 0 takes what is left of the line
    std::string value;
    bool rightAligned = false;

    // Lays the columns out left to right across `lineWidth`: the titles in `header` at `titleY`, the
    // values at the top of `detail` (4.5 mm high). Either band may be null where a listing prints
    // its titles and values in different places.
    static void LayOut(std::span<const ReportColumn> columns, double lineWidth, ReportBand* header, double titleY,
                       const ReportFont& titleFont, ReportBand* detail, const ReportFont& textFont);
};

}  // namespace pm::report
