#pragma once
#include <map>
#include <string>
#include <unordered_map>

#include "platform/report/PreparedReport.h"

typedef struct _cairo cairo_t;
typedef struct _PangoLayout PangoLayout;
typedef struct _PangoFontDescription PangoFontDescription;

namespace pm::report {

// Draws the pages of prepared reports on a cairo context scaled to millimetres: the texts in
// their fonts, lines, boxes, pictures and the watermark, the same on a PDF and on the screen. One
// layout and one font description per font, reused for every text: shaping dominates the time of
// a page, and pango caches the shaped fonts by description.
class PageDrawing {
public:
    explicit PageDrawing(cairo_t* cr);
    ~PageDrawing();
    PageDrawing(const PageDrawing&) = delete;
    PageDrawing& operator=(const PageDrawing&) = delete;

    // The page's watermark and items; the caller ends the page.
    void Page(const PreparedReport& report, const PreparedReport::Page& page);

private:
    PangoFontDescription* Font(const ReportFont& font);
    PangoFontDescription* FontByKey(const ReportFont& font);
    void Image(const PreparedReport::Item& item);
    void Item(const PreparedReport::Item& item);
    void Watermark(const PreparedReport& report);

    cairo_t* cr_ = nullptr;
    PangoLayout* layout_ = nullptr;
    std::map<std::string, PangoFontDescription*> fonts_;
    std::unordered_map<const ReportFont*, PangoFontDescription*> byAddress_;
    PangoFontDescription* current_ = nullptr;
};

}  // namespace pm::report
