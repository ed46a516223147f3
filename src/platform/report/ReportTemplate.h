#pragma once
#include <filesystem>
#include <string_view>

#include "platform/report/Report.h"

namespace pm::report {

// A report layout kept in a small JSON file of ours instead of code (datasets, functions and
// values are still added by the caller):
//   {"title": "...", "watermark": "", "split": "expression",
//    "page": {"width": 210, "height": 297, "left": 10, "top": 10, "right": 10, "bottom": 10},
//    "reportTitle" | "pageHeader" | "pageFooter" | "summary": band,
//    "master": data band, "aggregates": [{"name", "expression", "dataset", "kind": "sum" | "count", "resetAt"}]}
//   band: {"height": 6, "printIf": "", "startNewPage": false, "items": [item...]}
//   item: {"text": "[Dados.Nome]", "x", "y", "width", "height", "align": "left" | "center" | "right",
//          "font": {"family", "size", "bold", "italic"}, "wrap", "shaded", "printIf"}
//         | {"line": [x1, y1, x2, y2], "lineWidth"} | {"rect": [x, y, width, height], "shaded", "lineWidth"}
//   data band: {"dataset", "band", "header", "footer", "repeatHeader", "printIfEmpty",
//               "groups": [{"name", "condition", "header", "footer", "startNewPage", "repeatHeader"}],
//               "details": [data band...]}
// A key it does not know, a value of the wrong type or a file that cannot be read throws Error
// naming the file and the place.
Report ParseReportTemplate(std::string_view json, std::string_view source);
Report LoadReportTemplate(const std::filesystem::path& file);

}  // namespace pm::report
