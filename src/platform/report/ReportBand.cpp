#include "platform/report/ReportBand.h"

namespace pm::report {

ReportItem& ReportBand::AddText(double x, double y, double width, double h, std::string text, ReportAlign align,
                                ReportFont font) {
    ReportItem item;
    item.x = x;
    item.y = y;
    item.width = width;
    item.height = h;
    item.text = std::move(text);
    item.align = align;
    item.font = std::move(font);
    return items.emplace_back(std::move(item));
}

ReportItem& ReportBand::AddLine(double x1, double y1, double x2, double y2, double lineWidth) {
    ReportItem item;
    item.kind = ReportItem::Kind::Line;
    item.x = x1;
    item.y = y1;
    item.width = x2 - x1;
    item.height = y2 - y1;
    item.lineWidth = lineWidth;
    return items.emplace_back(std::move(item));
}

ReportItem& ReportBand::AddRect(double x, double y, double width, double h, bool shaded) {
    ReportItem item;
    item.kind = ReportItem::Kind::Rect;
    item.x = x;
    item.y = y;
    item.width = width;
    item.height = h;
    item.shaded = shaded;
    return items.emplace_back(std::move(item));
}

}  // namespace pm::report
