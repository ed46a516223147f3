#pragma once
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/report/PreparedReport.h"

namespace pm::report {

// The data exports' view of a prepared report: one row per printed band that has texts (one per
// line of texts of a band), the page header of the first page only, no page footers; a text's
// column is the rank of its left edge among all the left edges of the report. It takes the pages
// one at a time, as the engine lays them out, and keeps of each text only what the exports write:
// a report of any length is never held whole.
class ReportTable {
public:
    // A text that fills a cell.
    struct Cell {
        // What of the text's number the exports write: a whole number and an amount as numbers;
        // another number only makes an empty text a cell.
        enum class Number : uint8_t { None, Integer, Currency, Other };
        const ReportItem* definition = nullptr;
        double x = 0;        // left edge, millimetres from the page's left
        int64_t number = 0;  // the whole number, or the amount's ten-thousandths
        uint32_t textAt = 0, textSize = 0;  // in its row's texts
        uint32_t column = 0;
        Number kind = Number::None;
    };
    struct RowCells {
        std::span<const Cell> cells;  // by column, one per column
        std::string_view texts;
        std::string_view Text(const Cell& cell) const { return texts.substr(cell.textAt, cell.textSize); }
    };

    // The first page given is the one whose page header is kept.
    void AddPage(const PreparedReport::Page& page);
    // Once every page is in: the columns, and each row's cells by column, one per column (the
    // first text of the line at that edge).
    void Finish();

    static ReportTable Of(const PreparedReport& report);

    const std::vector<double>& Columns() const { return columns_; }  // left edges in millimetres, ascending
    size_t RowCount() const { return rows_.size(); }
    RowCells Row(size_t row) const {
        const RowAt& at = rows_[row];
        const Block& block = blocks_[at.block];
        return {std::span<const Cell>(block.cells.data() + at.first, at.count), block.texts};
    }

private:
    void AddBand(const PreparedReport::Band& band);

    // The cells in blocks of a fixed size, each with the texts of its cells: a table of a million
    // cells grows without copying them all again each time it outgrows its memory. A row's cells
    // are in one block.
    struct Block {
        std::vector<Cell> cells;
        std::string texts;
    };
    struct RowAt {
        uint32_t block = 0, first = 0, count = 0;
    };
    std::vector<Block> blocks_;
    std::vector<RowAt> rows_;
    std::vector<double> columns_;
    // Until Finish a cell's column is the place of its edge here, in the order the edges came.
    std::vector<double> edges_;
    bool firstPage_ = true;
    // the definitions and left edges of the items of the band before, and of each its edge
    std::vector<std::pair<const ReportItem*, double>> layoutBefore_;
    std::vector<uint32_t> edgeOf_;
    std::vector<size_t> lineTexts_;
};

}  // namespace pm::report
