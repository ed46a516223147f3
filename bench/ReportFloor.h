#pragma once
#include <array>
#include <filesystem>
#include <string>
#include <vector>

#include <pango/pango-layout.h>

#include "platform/report/PageSink.h"
#include "platform/report/PreparedReport.h"

namespace pm::bench {

// The floor of a report's time: pango and cairo drawing the same texts at the same places with
// the same fonts, from a list made before the clock starts.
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
std::vector<FloorPage> FloorPages(const std::vector<report::PreparedReport>& documents, std::vector<FloorFont>& fonts);
// The same list made from the pages as an engine hands them over, none of the report's pages kept.
class FloorPageSink final : public report::PageSink {
public:
    explicit FloorPageSink(std::vector<FloorFont>& fonts) : fonts_(fonts) {}
    void BeginDocument(const report::PreparedReport&) override {}
    void AddPage(const report::PreparedReport& document, const report::PreparedReport::Page& page) override;
    void EndDocument(const report::PreparedReport&) override {}
    std::vector<FloorPage> pages;

private:
    std::vector<FloorFont>& fonts_;
};
void DrawFloor(const std::vector<FloorPage>& pages, const std::vector<FloorFont>& fonts, const std::filesystem::path& file);
double Median(std::vector<double> values);
// The pages of a PDF file, as its page objects.
size_t PdfPages(const std::filesystem::path& file);
// A run that writes one file per person keeps no pages: the floor takes one preview of them all and
// draws its pages, in order and round again where a person's file has pages the preview lays out
// once (a header or summary each), into files of the run's page counts.
std::vector<std::vector<FloorPage>> SplitPages(const std::vector<FloorPage>& pages, const std::vector<size_t>& pagesPerFile);

}  // namespace pm::bench
