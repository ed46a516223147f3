#include "platform/report/ReportTable.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/core/Error.h"

namespace pm::report {

namespace {

// left edges closer than half a millimetre are one column
double ColumnKey(double x) { return std::round(x * 2) / 2; }

constexpr size_t kBlockCells = 32768;
constexpr size_t kBlockTexts = 256 * 1024;

}  // namespace

void ReportTable::AddPage(const PreparedReport::Page& page) {
    const bool first = firstPage_;
    firstPage_ = false;
    for (const auto& band : page.bands) {
        if (band.kind == PreparedReport::BandKind::PageFooter) continue;
        if (band.kind == PreparedReport::BandKind::PageHeader && !first) continue;
        AddBand(band);
    }
}

void ReportTable::AddBand(const PreparedReport::Band& band) {
    const auto& items = band.items;
    // A data band printed row after row has the item definitions at the left edges of the band
    // before: its edges are the ones found then.
    bool sameLayout = layoutBefore_.size() == items.size();
    for (size_t i = 0; sameLayout && i < items.size(); ++i)
        sameLayout = layoutBefore_[i].first == items[i].definition && layoutBefore_[i].second == items[i].x;
    if (!sameLayout) {
        layoutBefore_.clear();
        edgeOf_.assign(items.size(), 0);
        for (size_t i = 0; i < items.size(); ++i) {
            layoutBefore_.emplace_back(items[i].definition, items[i].x);
            if (items[i].definition->kind != ReportItem::Kind::Text) continue;
            // the few distinct edges as they come: a report repeats the same columns band after band
            const double key = ColumnKey(items[i].x);
            const auto known = std::find(edges_.begin(), edges_.end(), key);
            edgeOf_[i] = uint32_t(known - edges_.begin());
            if (known == edges_.end()) edges_.push_back(key);
        }
    }
    // several lines of texts in one band (a slip's heading) become one row per line
    lineTexts_.clear();
    for (size_t i = 0; i < items.size(); ++i)
        // an amount kept without its text (for a spreadsheet) is a cell all the same
        if (items[i].definition->kind == ReportItem::Kind::Text && (!items[i].text.empty() || !items[i].value.IsNull()))
            lineTexts_.push_back(i);
    // A band's texts mostly stand on one line, or come line by line: when none stands above one
    // before it the sort would keep them as they are, and neither it nor its buffer is needed.
    bool inOrder = true;
    double lowest = -std::numeric_limits<double>::infinity();
    for (size_t i = 0; inOrder && i < lineTexts_.size(); ++i) {
        inOrder = !(items[lineTexts_[i]].y < lowest - 0.5);
        lowest = std::max(lowest, items[lineTexts_[i]].y);
    }
    if (!inOrder)
        std::stable_sort(lineTexts_.begin(), lineTexts_.end(), [&](size_t a, size_t b) { return items[a].y < items[b].y - 0.5; });
    if (lineTexts_.empty()) return;
    if (blocks_.empty() || blocks_.back().cells.size() + lineTexts_.size() > blocks_.back().cells.capacity()) {
        Block& block = blocks_.emplace_back();
        block.cells.reserve(std::max(kBlockCells, lineTexts_.size()));
        block.texts.reserve(kBlockTexts);
    }
    Block& block = blocks_.back();
    size_t i = 0;
    while (i < lineTexts_.size()) {
        RowAt& row = rows_.emplace_back();
        row.block = uint32_t(blocks_.size() - 1);
        row.first = uint32_t(block.cells.size());
        const double top = items[lineTexts_[i]].y;
        for (; i < lineTexts_.size() && items[lineTexts_[i]].y < top + 0.5; ++i) {
            const auto& item = items[lineTexts_[i]];
            if (block.texts.size() + item.text.size() > std::numeric_limits<uint32_t>::max())
                throw Error("O relatório tem textos demais para uma exportação.");
            Cell& cell = block.cells.emplace_back();
            ++row.count;
            cell.definition = item.definition;
            cell.x = item.x;
            cell.column = edgeOf_[lineTexts_[i]];
            cell.textAt = uint32_t(block.texts.size());
            cell.textSize = uint32_t(item.text.size());
            block.texts += item.text;
            switch (item.value.GetKind()) {
                case DbValue::Kind::Null: break;
                case DbValue::Kind::Integer:
                    cell.kind = Cell::Number::Integer;
                    cell.number = item.value.AsInt64();
                    break;
                case DbValue::Kind::Currency:
                    cell.kind = Cell::Number::Currency;
                    cell.number = item.value.AsCurrency().Raw();
                    break;
                default: cell.kind = Cell::Number::Other;
            }
        }
    }
}

void ReportTable::Finish() {
    columns_ = edges_;
    std::sort(columns_.begin(), columns_.end());
    std::vector<uint32_t> rank(edges_.size());
    for (size_t e = 0; e < edges_.size(); ++e)
        rank[e] = uint32_t(std::lower_bound(columns_.begin(), columns_.end(), edges_[e]) - columns_.begin());
    // Each row's cells by column, the first of a column kept.
    for (RowAt& row : rows_) {
        const auto begin = blocks_[row.block].cells.begin() + row.first, end = begin + row.count;
        for (auto c = begin; c != end; ++c) c->column = rank[c->column];
        const auto byColumn = [](const Cell& a, const Cell& b) { return a.column < b.column; };
        // a band's texts mostly come from left to right: no sort, nor its buffer, for those
        if (!std::is_sorted(begin, end, byColumn)) std::stable_sort(begin, end, byColumn);
        row.count = uint32_t(std::unique(begin, end, [](const Cell& a, const Cell& b) { return a.column == b.column; }) - begin);
    }
    edges_.clear();
    layoutBefore_.clear();
}

ReportTable ReportTable::Of(const PreparedReport& report) {
    ReportTable table;
    for (const auto& page : report.pages) table.AddPage(page);
    table.Finish();
    return table;
}

}  // namespace pm::report
