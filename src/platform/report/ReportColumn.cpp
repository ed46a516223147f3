#include "platform/report/ReportColumn.h"

namespace pm::report {

void ReportColumn::LayOut(std::span<const ReportColumn> columns, double lineWidth, ReportBand* header, double titleY,
                          const ReportFont& titleFont, ReportBand* detail, const ReportFont& textFont) {
    double x = 0;
    for (const ReportColumn& c : columns) {
        const double w = c.width > 0 ? c.width : lineWidth - x;
        const ReportAlign align = c.rightAligned ? ReportAlign::Right : ReportAlign::Left;
        if (header != nullptr) header->AddText(x, titleY, w, 4, c.title, align, titleFont);
        if (detail != nullptr) detail->AddText(x, 0, w, 4.5, c.value, align, textFont);
        x += w;
    }
}

}  // namespace pm::report
