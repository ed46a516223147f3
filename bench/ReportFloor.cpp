/*
 * Turns prepared report pages into plain lists of texts and shapes and draws them with cairo and
 * pango alone, as the lower bound a report's PDF is timed against. Pages come in whole through
 * FloorPages or one at a time through FloorPageSink, and both use the same conversion, which
 * gathers the fonts in a list that the texts refer to by index. DrawFloor must therefore receive
 * the list filled along with its pages. The remaining helpers take medians, count the pages of a
 * PDF and deal pages out over several files.
 */
#include "ReportFloor.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include <cairo-pdf.h>
#include <pango/pangocairo.h>

#include "platform/report/PdfLayout.h"
#include "platform/report/ReportItem.h"

namespace pm::bench {

using namespace pm::report;

namespace {
constexpr double kPointsPerMm = kPdfPointsPerMm;

// Flattens the bands of a page in their order. New fonts are only appended to the shared list, so
// indices stored by earlier pages stay valid.
FloorPage ToFloorPage(const PreparedReport::Page& page, std::vector<FloorFont>& fonts) {
    FloorPage out;
    for (const auto& band : page.bands)
        for (const auto& item : band.items) {
            const auto& d = *item.definition;
            if (d.kind != ReportItem::Kind::Text) {
                // A shape is five numbers: 0 for a line or 1 for a rectangle, then x, y, width and
                // height. Any kind other than text or line becomes a rectangle.
                out.shapes.push_back({d.kind == ReportItem::Kind::Line ? 0.0 : 1.0, item.x, item.y, d.width, d.height});
                continue;
            }
            if (item.text.empty()) continue;
            // Family, size and weight together identify a font, so the same family in bold gets an
            // entry of its own.
            auto font = std::find_if(fonts.begin(), fonts.end(), [&](const FloorFont& f) {
                return f.family == d.font.family && f.sizePt == d.font.sizePt && f.bold == d.font.bold;
            });
            if (font == fonts.end()) font = fonts.insert(fonts.end(), {d.font.family, d.font.sizePt, d.font.bold});
            out.texts.push_back({item.x, item.y, d.width, item.text, int(font - fonts.begin()),
                                 d.align == ReportAlign::Right    ? PANGO_ALIGN_RIGHT
                                 : d.align == ReportAlign::Center ? PANGO_ALIGN_CENTER
                                                                  : PANGO_ALIGN_LEFT});
        }
    return out;
}

}  // namespace

std::vector<FloorPage> FloorPages(const std::vector<report::PreparedReport>& documents, std::vector<FloorFont>& fonts) {
    std::vector<FloorPage> pages;
    for (const auto& document : documents)
        for (const auto& page : document.pages) pages.push_back(ToFloorPage(page, fonts));
    return pages;
}

void FloorPageSink::AddPage(const report::PreparedReport&, const report::PreparedReport::Page& page) {
    pages.push_back(ToFloorPage(page, fonts_));
}

void DrawFloor(const std::vector<FloorPage>& pages, const std::vector<FloorFont>& fonts, const std::filesystem::path& file) {
    cairo_surface_t* surface = cairo_pdf_surface_create(file.c_str(), 210 * kPointsPerMm, 297 * kPointsPerMm);
    cairo_t* cr = cairo_create(surface);
    // From here on coordinates are in millimetres, like those of the report items; only the
    // surface size above is given in points.
    cairo_scale(cr, kPointsPerMm, kPointsPerMm);
    // the same layout settings as the report's (unhinted, unrounded): the floor draws what it draws
    PangoLayout* layout = NewPdfLayout(cr);
    std::vector<PangoFontDescription*> descriptions;
    for (const auto& font : fonts) {
        auto* description = pango_font_description_new();
        pango_font_description_set_family(description, font.family.c_str());
        // Since the user unit is now the millimetre, the size in points is converted too: 10 pt is
        // about 3.53 mm. Without the division the text would come out almost three times too
        // large.
        pango_font_description_set_absolute_size(description, font.sizePt / kPointsPerMm * PANGO_SCALE);
        pango_font_description_set_weight(description, font.bold ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
        descriptions.push_back(description);
    }
    pango_layout_set_ellipsize(layout, PANGO_ELLIPSIZE_END);
    for (const auto& page : pages) {
        for (const auto& shape : page.shapes) {
            cairo_set_line_width(cr, 0.2);
            if (shape[0] == 0) {
                cairo_move_to(cr, shape[1], shape[2]);
                cairo_line_to(cr, shape[1] + shape[3], shape[2] + shape[4]);
            } else {
                cairo_rectangle(cr, shape[1], shape[2], shape[3], shape[4]);
            }
            cairo_stroke(cr);
        }
        for (const auto& text : page.texts) {
            pango_layout_set_font_description(layout, descriptions[text.font]);
            pango_layout_set_width(layout, int(text.width * PANGO_SCALE));
            pango_layout_set_alignment(layout, text.align);
            pango_layout_set_text(layout, text.text.data(), int(text.text.size()));
            cairo_move_to(cr, text.x, text.y);
            pango_cairo_show_layout(cr, layout);
        }
        cairo_show_page(cr);
    }
    for (auto* description : descriptions) pango_font_description_free(description);
    g_object_unref(layout);
    cairo_destroy(cr);
    // Finishing the surface writes out the rest of the PDF, so the file is complete when this
    // function returns and its cost falls within the caller's measurement.
    cairo_surface_finish(surface);
    cairo_surface_destroy(surface);
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}


// Counts page objects by searching the raw bytes, so it sees only dictionaries stored uncompressed
// and spelled with this spacing. The search text is also the start of "/Type /Pages", the page
// tree node, which the comparison of 12 characters leaves out.
size_t PdfPages(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    size_t pages = 0;
    for (size_t at = text.find("/Type /Page"); at != std::string::npos; at = text.find("/Type /Page", at + 1))
        if (text.compare(at, 12, "/Type /Pages") != 0) ++pages;
    return pages;
}

// Deals the pages out in order and starts again from the first when they run out: pages A, B, C
// with counts 2 and 2 give A, B and C, A. The check for an empty list also keeps the remainder
// from dividing by zero.
std::vector<std::vector<FloorPage>> SplitPages(const std::vector<FloorPage>& pages, const std::vector<size_t>& pagesPerFile) {
    if (pages.empty()) throw std::runtime_error("the floor's preview has no pages");
    std::vector<std::vector<FloorPage>> files;
    size_t next = 0;
    for (const size_t count : pagesPerFile) {
        files.emplace_back();
        for (size_t p = 0; p < count; ++p, next = (next + 1) % pages.size()) files.back().push_back(pages[next]);
    }
    return files;
}

}  // namespace pm::bench
