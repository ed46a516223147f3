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

#include "BenchTiming.h"
#include "ReportFloor.h"
#include "platform/core/Error.h"
#include "platform/report/ReportEngine.h"
#include "platform/report/ReportOutput.h"
#include "platform/report/SlipLikeReport.h"

namespace {

namespace fs = std::filesystem;
using namespace pm::report;
using pm::bench::Measure;
using pm::bench::Timing;
using pm::bench::DrawFloor;
using pm::bench::FloorFont;
using pm::bench::FloorPage;
using pm::bench::FloorPages;
using pm::bench::Median;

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
