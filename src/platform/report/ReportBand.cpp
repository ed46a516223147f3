#include "platform/report/ReportBand.h"

namespace pm::report {

namespace {

ReportItem Box(ReportItem::Kind kind, double x, double y, double width, double height) {
    ReportItem item;
    item.kind = kind;
    item.x = x;
    item.y = y;
    item.width = width;
    item.height = height;
    return item;
}

}  // namespace

ReportItem& ReportBand::AddText(double x, double y, double width, double h, std::string text, ReportAlign align,
                                ReportFont font) {
    auto& item = items.emplace_back(Box(ReportItem::Kind::Text, x, y, width, h));
    item.text = std::move(text);
    item.align = align;
    item.font = std::move(font);
    return item;
}

ReportItem& ReportBand::AddLine(double x1, double y1, double x2, double y2, double lineWidth) {
    auto& item = items.emplace_back(Box(ReportItem::Kind::Line, x1, y1, x2 - x1, y2 - y1));
    item.lineWidth = lineWidth;
    return item;
}

ReportItem& ReportBand::AddRect(double x, double y, double width, double h, bool shaded) {
    auto& item = items.emplace_back(Box(ReportItem::Kind::Rect, x, y, width, h));
    item.shaded = shaded;
    return item;
}

ReportItem& ReportBand::AddImage(double x, double y, double width, double h, std::string expression) {
    auto& item = items.emplace_back(Box(ReportItem::Kind::Image, x, y, width, h));
    item.text = "[" + std::move(expression) + "]";
    item.align = ReportAlign::Center;
    return item;
}

}  // namespace pm::report
