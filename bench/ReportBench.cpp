// Times 10,000 pages of a pay-slip-like report (one slip of 20 verbas per page, from its in-memory
// datasets to the PDF file) beside the floor measured in the same run: pango and cairo drawing the
// same texts at the same places with the same fonts, straight from a list made before the clock
// starts. Rounds alternate the two; the median of each counts, and the ratio is the report's time
// over the floor's.
//   bench_report [--pages N (10000)] [--rounds R (3)]      files in $TMPDIR
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <cairo-pdf.h>
#include <pango/pangocairo.h>

#include "BenchTiming.h"
#include "platform/core/Error.h"
#include "platform/report/PdfLayout.h"
#include "platform/report/ReportEngine.h"
#include "platform/report/ReportOutput.h"
#include "platform/report/SlipLikeReport.h"

namespace {

namespace fs = std::filesystem;
using namespace pm::report;
using pm::bench::Measure;
using pm::bench::Timing;

constexpr double kPointsPerMm = kPdfPointsPerMm;

struct FloorText {
    double x, y, width;
    std::string text;
    int font;  // index into the fonts
    PangoAlignment align;
};
struct FloorFont {
    std::string family;
    double sizePt;
    bool bold;
};
struct FloorPage {
    std::vector<FloorText> texts;
    std::vector<std::array<double, 5>> shapes;  // kind (0 line, 1 frame), x, y, width, height
};

// The drawing of the pages without the report around it: every text and rule in final form.
std::vector<FloorPage> FloorPages(const std::vector<PreparedReport>& documents, std::vector<FloorFont>& fonts) {
    std::vector<FloorPage> pages;
    for (const auto& document : documents)
        for (const auto& page : document.pages) {
            auto& out = pages.emplace_back();
            for (const auto& band : page.bands)
                for (const auto& item : band.items) {
                    const auto& d = *item.definition;
                    if (d.kind != ReportItem::Kind::Text) {
                        out.shapes.push_back({d.kind == ReportItem::Kind::Line ? 0.0 : 1.0, item.x, item.y, d.width, d.height});
                        continue;
                    }
                    if (item.text.empty()) continue;
                    auto font = std::find_if(fonts.begin(), fonts.end(), [&](const FloorFont& f) {
                        return f.family == d.font.family && f.sizePt == d.font.sizePt && f.bold == d.font.bold;
                    });
                    if (font == fonts.end()) font = fonts.insert(fonts.end(), {d.font.family, d.font.sizePt, d.font.bold});
                    out.texts.push_back({item.x, item.y, d.width, item.text, int(font - fonts.begin()),
                                         d.align == ReportAlign::Right    ? PANGO_ALIGN_RIGHT
                                         : d.align == ReportAlign::Center ? PANGO_ALIGN_CENTER
                                                                          : PANGO_ALIGN_LEFT});
                }
        }
    return pages;
}

void DrawFloor(const std::vector<FloorPage>& pages, const std::vector<FloorFont>& fonts, const fs::path& file) {
    cairo_surface_t* surface = cairo_pdf_surface_create(file.c_str(), 210 * kPointsPerMm, 297 * kPointsPerMm);
    cairo_t* cr = cairo_create(surface);
    cairo_scale(cr, kPointsPerMm, kPointsPerMm);
    // the same layout settings as the report's (unhinted, unrounded): the floor draws what it draws
    PangoLayout* layout = NewPdfLayout(cr);
    std::vector<PangoFontDescription*> descriptions;
    for (const auto& font : fonts) {
        auto* description = pango_font_description_new();
        pango_font_description_set_family(description, font.family.c_str());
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
    cairo_surface_finish(surface);
    cairo_surface_destroy(surface);
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

}  // namespace

int main(int argc, char** argv) try {
    int pages = 10000, rounds = 3;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string option = argv[i];
        const int value = std::atoi(argv[i + 1]);
        if (option == "--pages" && value > 0) pages = value;
        else if (option == "--rounds" && value > 0) rounds = value;
        else throw pm::Error("uso: bench_report [--pages N] [--rounds R]");
    }
    const fs::path folder = fs::temp_directory_path() / ("bench_report_" + std::to_string(::getpid()));
    fs::create_directories(folder);
    pm::test::SlipLikeReport slips(pages, 20);

    std::vector<FloorFont> fonts;
    std::vector<FloorPage> floorPages;
    {
        const auto documents = ReportEngine(slips.report).Prepare();
        floorPages = FloorPages(documents, fonts);
    }
    size_t texts = 0;
    for (const auto& page : floorPages) texts += page.texts.size();

    std::vector<double> reportMs, floorMs, prepareMs;
    for (int round = 0; round < rounds; ++round) {
        double prepared = 0;
        const Timing report = Measure([&] {
            std::vector<PreparedReport> documents;
            prepared = Measure([&] { documents = ReportEngine(slips.report).Prepare(); }).cpuMs;
            WritePdf(documents, folder / "report.pdf");
        });
        const Timing floor = Measure([&] { DrawFloor(floorPages, fonts, folder / "floor.pdf"); });
        reportMs.push_back(report.cpuMs);
        prepareMs.push_back(prepared);
        floorMs.push_back(floor.cpuMs);
        std::printf("round %d: report %.0f ms cpu (%.0f wall, layout %.0f), floor %.0f ms cpu (%.0f wall)\n", round + 1,
                    report.cpuMs, report.wallMs, prepared, floor.cpuMs, floor.wallMs);
    }
    const double r = Median(reportMs), f = Median(floorMs);
    std::printf("pages %zu, texts %zu, report PDF %.1f MB, floor PDF %.1f MB\n", floorPages.size(), texts,
                fs::file_size(folder / "report.pdf") / 1e6, fs::file_size(folder / "floor.pdf") / 1e6);
    std::printf("median cpu: report %.0f ms (layout %.0f ms), floor %.0f ms; ratio %.2f (target 1.50)\n", r,
                Median(prepareMs), f, r / f);
    fs::remove_all(folder);
    return 0;
} catch (const std::exception& e) {
    std::fprintf(stderr, "%s\n", e.what());
    return 1;
}
