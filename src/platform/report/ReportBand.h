#pragma once
#include <string>
#include <vector>

#include "platform/report/ReportItem.h"

namespace pm::report {

// A horizontal strip of fixed height that the engine prints whole on one page. A band of height
// zero is not printed (a group without a footer, a report without a title).
struct ReportBand {
    double height = 0;  // millimetres
    std::vector<ReportItem> items;
    std::string printIf;        // an expression; empty prints always
    bool startNewPage = false;  // begins on a fresh page unless the page has nothing printed yet

    ReportItem& AddText(double x, double y, double width, double height, std::string text,
                        ReportAlign align = ReportAlign::Left, ReportFont font = {});
    ReportItem& AddLine(double x1, double y1, double x2, double y2, double lineWidth = 0.2);
    ReportItem& AddRect(double x, double y, double width, double height, bool shaded = false);
    // A picture of PNG bytes from the expression, as large as its box allows without distortion,
    // centred unless its alignment says otherwise.
    ReportItem& AddImage(double x, double y, double width, double height, std::string expression);
};

}  // namespace pm::report
