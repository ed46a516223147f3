#include <algorithm>
#include <cmath>
#include <fstream>

#include <fmt/format.h>

#include "platform/core/Error.h"
#include "platform/core/WholeFile.h"
#include "platform/report/ReportOutput.h"

namespace pm::report {

namespace {

std::string Escape(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        switch (c) {
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            case '"': out += "&quot;"; break;
            default: out += c;
        }
    }
    return out;
}

}  // namespace

static void WriteHtmlTo(const PreparedReport& report, const std::filesystem::path& file) {
    std::ofstream out(file, std::ios::binary);
    if (!out) throw Error(fmt::format("Não foi possível gravar o arquivo {}.", file.string()));
    out << "<!DOCTYPE html>\n<html lang=\"pt-BR\">\n<head>\n<meta charset=\"utf-8\">\n<title>" << Escape(report.title)
        << "</title>\n<style>\nbody{background:#eee;margin:0}\n"
        << fmt::format(".page{{position:relative;background:#fff;width:{}mm;height:{}mm;margin:8mm auto;overflow:hidden}}\n",
                       report.pageWidth, report.pageHeight)
        << ".t{position:absolute;white-space:nowrap;overflow:hidden;text-overflow:ellipsis}\n"
        << ".w{white-space:normal}\n.s{background:#e6e6e6}\n"
        << ".m{position:absolute;left:0;right:0;top:45%;text-align:center;font:bold 72pt 'DejaVu Sans';color:#d9d9d9;"
           "transform:rotate(-50deg)}\n"
        << "@media print{body{background:none}.page{margin:0;page-break-after:always}}\n</style>\n</head>\n<body>\n";
    for (size_t p = 0; p < report.pages.size(); ++p) {
        out << "<div class=\"page\" id=\"p" << p + 1 << "\">\n";
        if (!report.watermark.empty()) out << "<div class=\"m\">" << Escape(report.watermark) << "</div>\n";
        for (const auto& band : report.pages[p].bands)
            for (const auto& item : band.items) {
                const auto& d = *item.definition;
                const auto box = fmt::format("left:{:.2f}mm;top:{:.2f}mm;width:{:.2f}mm;height:{:.2f}mm", item.x, item.y,
                                             std::abs(d.width), std::abs(d.height));
                switch (d.kind) {
                    case ReportItem::Kind::Line:
                        // a horizontal or vertical rule, as the bands draw them
                        out << fmt::format("<div style=\"position:absolute;left:{:.2f}mm;top:{:.2f}mm;width:{:.2f}mm;"
                                           "height:{:.2f}mm;background:#000\"></div>\n",
                                           item.x, item.y, std::max(std::abs(d.width), d.lineWidth),
                                           std::max(std::abs(d.height), d.lineWidth));
                        break;
                    case ReportItem::Kind::Rect:
                        out << "<div class=\"t" << (d.shaded ? " s" : "") << "\" style=\"" << box
                            << fmt::format(";border:{:.2f}mm solid #000;box-sizing:border-box\"></div>\n", d.lineWidth);
                        break;
                    case ReportItem::Kind::Image: break;  // the page keeps its texts and rules only
                    case ReportItem::Kind::Text:
                        out << "<div class=\"t" << (d.wrap ? " w" : "") << (d.shaded ? " s" : "") << "\" style=\"" << box
                            << fmt::format(";font:{}{}{:g}pt '{}';text-align:{}\">", d.font.italic ? "italic " : "",
                                           d.font.bold ? "bold " : "", d.font.sizePt, d.font.family,
                                           d.align == ReportAlign::Right    ? "right"
                                           : d.align == ReportAlign::Center ? "center"
                                                                            : "left")
                            << Escape(item.text) << "</div>\n";
                        break;
                }
            }
        out << "</div>\n";
    }
    out << "</body>\n</html>\n";
    out.close();
    if (!out) throw Error(fmt::format("Não foi possível gravar o arquivo {}.", file.string()));
}

void WriteHtml(const PreparedReport& report, const std::filesystem::path& file) {
    WriteWholeFile(file, [&](const std::filesystem::path& partial) { WriteHtmlTo(report, partial); });
}

}  // namespace pm::report
