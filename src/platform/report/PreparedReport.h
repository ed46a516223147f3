#pragma once
#include <string>
#include <vector>

#include "platform/db/DbValue.h"
#include "platform/report/ReportItem.h"

namespace pm::report {

// A report laid out on pages, ready for an output. Items point to the definition they came from
// (font, alignment, kind): the Report must outlive its prepared documents.
struct PreparedReport {
    enum class BandKind { ReportTitle, PageHeader, GroupHeader, DataHeader, Data, DataFooter, GroupFooter, PageFooter, Summary };

    struct Item {
        const ReportItem* definition = nullptr;
        double x = 0, y = 0;  // millimetres from the page's top left corner
        std::string text;     // the text as printed
        // the number when the text is a single numeric expression, so that spreadsheets get
        // numbers; null for any other text
        DbValue value;
    };
    struct Band {
        BandKind kind = BandKind::Data;
        double y = 0, height = 0;
        std::vector<Item> items;
    };
    struct Page {
        std::vector<Band> bands;
    };

    // Where a named item was printed, for the preview's clicks.
    struct Hotspot {
        size_t page = 0;
        double x = 0, y = 0, width = 0, height = 0;
        std::string name;
        std::string tag;
    };
    std::vector<Hotspot> hotspots;
    // The named item printed at the point (millimetres) of the page; nullptr when none.
    const Hotspot* HotspotAt(size_t page, double x, double y) const {
        for (const Hotspot& h : hotspots)
            if (h.page == page && x >= h.x && x <= h.x + h.width && y >= h.y && y <= h.y + h.height) return &h;
        return nullptr;
    }

    std::string splitValue;  // the break's value of this document; empty without a break
    std::string title;
    std::string watermark;
    double pageWidth = 210, pageHeight = 297;
    std::vector<Page> pages;
};

}  // namespace pm::report
