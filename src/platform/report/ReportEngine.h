#pragma once
#include <memory>
#include <vector>

#include "platform/report/PreparedReport.h"

namespace pm::report {

class PageSink;
class Report;

// Lays a report out on pages: title, page header and footer, the master rows with their groups
// and details, the summary, page numbers and aggregates. With a split formula it gives one
// document per value, in the order the master rows bring them. Expressions are compiled once per
// engine; an error in one throws Error naming it, and nothing is prepared.
class ReportEngine {
public:
    explicit ReportEngine(const Report& report);
    ~ReportEngine();

    // What a text that prints one amount alone keeps: its text beside its value, or, for an
    // output that writes the number itself (XLSX), the value alone and an empty text.
    enum class AmountTexts { Formatted, Omitted };

    // Every page of every document kept: for a preview that pages back and forth.
    std::vector<PreparedReport> Prepare(AmountTexts amounts = AmountTexts::Formatted);
    // The same pages handed to `sink` one at a time, each as soon as it is finished, none kept: a
    // report of any length holds one page. When a text prints the page count, a first pass lays
    // the bands out without their items to count each document's pages (conditions of bands,
    // groups and the break are read twice). The documents come back without pages or hotspots.
    std::vector<PreparedReport> Prepare(PageSink& sink, AmountTexts amounts = AmountTexts::Formatted);

    struct Impl;

private:
    std::unique_ptr<Impl> impl_;
};

}  // namespace pm::report
