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

}  // namespace

ReportTable ReportTable::Of(const PreparedReport& report) {
    ReportTable table;
    // The few distinct edges as they come, rather than every text's edge sorted: a report repeats
    // the same columns in band after band.
    std::set<double> edges;
    ForEachBand(report, [&](const PreparedReport::Band& band) {
        for (const auto& item : band.items)
            if (item.definition->kind == ReportItem::Kind::Text) edges.insert(ColumnKey(item.x));
    });
    table.columns.assign(edges.begin(), edges.end());
    ForEachBand(report, [&](const PreparedReport::Band& band) {
        // several lines of texts in one band (a slip's heading) become one row per line
        std::vector<const PreparedReport::Item*> texts;
        for (const auto& item : band.items)
            // an amount kept without its text (for a spreadsheet) is a cell all the same
            if (item.definition->kind == ReportItem::Kind::Text && (!item.text.empty() || !item.value.IsNull()))
                texts.push_back(&item);
        std::stable_sort(texts.begin(), texts.end(), [](const auto* a, const auto* b) { return a->y < b->y - 0.5; });
        size_t i = 0;
        while (i < texts.size()) {
            Row row;
            row.cells.assign(table.columns.size(), nullptr);
            const double top = texts[i]->y;
            for (; i < texts.size() && texts[i]->y < top + 0.5; ++i) {
                const auto column = std::lower_bound(table.columns.begin(), table.columns.end(), ColumnKey(texts[i]->x));
                auto& cell = row.cells[size_t(column - table.columns.begin())];
                if (!cell) cell = texts[i];
            }
            table.rows.push_back(std::move(row));
        }
    });
    return table;
}

}  // namespace pm::report
