#include "platform/report/ReportTable.h"

#include <algorithm>
#include <cmath>
#include <set>

namespace pm::report {

namespace {

// left edges closer than half a millimetre are one column
double ColumnKey(double x) { return std::round(x * 2) / 2; }

template <class Visit> void ForEachBand(const PreparedReport& report, Visit visit) {
    for (size_t p = 0; p < report.pages.size(); ++p)
        for (const auto& band : report.pages[p].bands) {
            if (band.kind == PreparedReport::BandKind::PageFooter) continue;
            if (band.kind == PreparedReport::BandKind::PageHeader && p > 0) continue;
            visit(band);
        }
}

// Items of the same definitions at the same left edges as the band before's: a data band printed
// row after row, whose edges and columns are those found for the band before.
bool SameLayout(const PreparedReport::Band* before, const PreparedReport::Band& band) {
    if (before == nullptr || before->items.size() != band.items.size()) return false;
    for (size_t i = 0; i < band.items.size(); ++i)
        if (band.items[i].definition != before->items[i].definition || band.items[i].x != before->items[i].x) return false;
    return true;
}

}  // namespace

ReportTable ReportTable::Of(const PreparedReport& report) {
    ReportTable table;
    // The few distinct edges as they come, rather than every text's edge sorted: a report repeats
    // the same columns in band after band.
    std::set<double> edges;
    const PreparedReport::Band* before = nullptr;
    ForEachBand(report, [&](const PreparedReport::Band& band) {
        if (!SameLayout(before, band))
            for (const auto& item : band.items)
                if (item.definition->kind == ReportItem::Kind::Text) edges.insert(ColumnKey(item.x));
        before = &band;
    });
    table.columns.assign(edges.begin(), edges.end());
    before = nullptr;
    std::vector<size_t> columnOf;  // per item of the band, the column of its left edge
    std::vector<size_t> texts;     // the band's items that are cells
    ForEachBand(report, [&](const PreparedReport::Band& band) {
        const auto& items = band.items;
        if (!SameLayout(before, band)) {
            columnOf.assign(items.size(), 0);
            for (size_t i = 0; i < items.size(); ++i)
                if (items[i].definition->kind == ReportItem::Kind::Text)
                    columnOf[i] = size_t(std::lower_bound(table.columns.begin(), table.columns.end(), ColumnKey(items[i].x)) -
                                         table.columns.begin());
        }
        before = &band;
        // several lines of texts in one band (a slip's heading) become one row per line
        texts.clear();
        for (size_t i = 0; i < items.size(); ++i)
            // an amount kept without its text (for a spreadsheet) is a cell all the same
            if (items[i].definition->kind == ReportItem::Kind::Text && (!items[i].text.empty() || !items[i].value.IsNull()))
                texts.push_back(i);
        std::stable_sort(texts.begin(), texts.end(), [&](size_t a, size_t b) { return items[a].y < items[b].y - 0.5; });
        size_t i = 0;
        while (i < texts.size()) {
            Row row;
            row.cells.assign(table.columns.size(), nullptr);
            const double top = items[texts[i]].y;
            for (; i < texts.size() && items[texts[i]].y < top + 0.5; ++i) {
                auto& cell = row.cells[columnOf[texts[i]]];
                if (!cell) cell = &items[texts[i]];
            }
            table.rows.push_back(std::move(row));
        }
    });
    return table;
}

}  // namespace pm::report
