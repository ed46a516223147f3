#pragma once
#include <string>

namespace pm::report {

enum class ReportAlign { Left, Center, Right };

struct ReportFont {
    std::string family = "DejaVu Sans";
    double sizePt = 8;
    bool bold = false;
    bool italic = false;
};

// Something a band draws, placed in millimetres from the band's top left corner. A text is a
// template: literal text with [expression] parts ("Página [Page] de [TotalPages]"); "[[" and "]]"
// are a literal "[" and "]".
struct ReportItem {
    // An image's text is the template of its PNG bytes ("[Foto]"), drawn to fit its box.
    enum class Kind { Text, Line, Rect, Image };
    Kind kind = Kind::Text;
    double x = 0, y = 0, width = 0, height = 0;  // a line runs from (x, y) to (x + width, y + height)
    std::string text;
    ReportFont font;
    ReportAlign align = ReportAlign::Left;
    bool wrap = false;        // breaks into lines inside the box instead of cutting with "..."
    double lineWidth = 0.2;   // millimetres, for lines and frames
    bool shaded = false;      // a light grey fill behind the box (zebra lines, headings)
    std::string printIf;      // an expression; empty draws always ("Mod(Line, 2) = 0" for zebra lines)
    // A named item answers a click in the preview with its name and its tag, a text template
    // filled as the item is printed (the keys of the line it stands on).
    std::string name;
    std::string tag;
};

}  // namespace pm::report
