#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/db/DbColumn.h"
#include "platform/db/DbDecimal.h"
#include "platform/db/DbValue.h"

namespace pm::report {

// Rows of the same columns held column by column in a few flat buffers: per column its pool of
// values (kind and eight bytes: the number, date, time or flag itself, or where its text or
// decimal lies) and per cell the number of its value in that pool, in as few bytes as the
// column's pool needs (one up to 256 values, two up to 65,536, else four); the texts one after
// another in one string. A cell whose value its column held in one of its last rows (a slip's
// employee on each of its lines, the verba codes and descriptions of each slip) names the value
// already held. A cell costs one to four
// bytes and, when new, nine and its text, where a DbValue costs forty and a heap block for each
// longer text, so that a hundred thousand wide rows fit in memory. Reading a cell makes its
// DbValue, of the kind it was stored with.
class CompactRows {
public:
    CompactRows() = default;
    explicit CompactRows(std::vector<DbColumn> columns);

    const std::vector<DbColumn>& Columns() const { return columns_; }
    // Other names for the same number of columns; Error for another number.
    void SetColumns(std::vector<DbColumn> columns);
    size_t ColumnCount() const { return columns_.size(); }
    // Index of a column by name (case-insensitive); -1 when absent.
    int IndexOf(std::string_view name) const;
    // The same; Error naming the column when absent.
    size_t RequireColumn(std::string_view name) const;

    size_t RowCount() const { return rows_; }
    bool Empty() const { return RowCount() == 0; }
    void Reserve(size_t rows);
    // Every row gone, the columns kept.
    void Clear();

    // A row of values in column order; missing trailing values are null, one too many is Error.
    void Append(const DbRow& row);
    DbValue Value(size_t row, size_t column) const;
    DbValue::Kind KindAt(size_t row, size_t column) const;
    bool IsNull(size_t row, size_t column) const { return KindAt(row, column) == DbValue::Kind::Null; }
    // A text cell's characters, without copying them; Error for another kind.
    std::string_view Text(size_t row, size_t column) const;
    DbRow Row(size_t row) const;
    // A replaced text keeps its old characters until the rows are cleared.
    void SetValue(size_t row, size_t column, const DbValue& value);
    // The rows in the order given: order[i] is the row that becomes row i (each row once).
    void Reorder(const std::vector<size_t>& order);

    // Bytes held by the buffers, for a report of memory.
    size_t HeldBytes() const;

private:
    // One column's cells and the pool of values they name.
    struct Column {
        uint8_t width = 1;               // bytes a cell
        std::vector<uint8_t> cells;      // per row, its value's number in `width` bytes
        std::vector<uint8_t> kinds;      // per value of the pool
        std::vector<uint64_t> payloads;  // per value of the pool: the value, or where it lies (not "slots": a Qt word)
        // the pool's values it stored in its last rows (a ring), more than a slip's lines of verbas
        std::array<uint32_t, 16> recent = [] {
            std::array<uint32_t, 16> none;
            none.fill(UINT32_MAX);
            return none;
        }();
    };

    void Check(size_t row, size_t column) const;
    static uint32_t ValueAt(const Column& column, size_t row);
    static void SetCell(Column& column, size_t row, uint32_t value);
    void Store(size_t row, size_t column, const DbValue& value);
    // The pool's value of this kind and slot that the column holds in its recent rows, or a new one.
    uint32_t Shared(Column& column, uint8_t kind, uint64_t slot);
    uint32_t NewValue(Column& column, uint8_t kind, uint64_t slot);
    std::string_view TextAt(uint64_t slot) const;

    std::vector<DbColumn> columns_;
    size_t rows_ = 0;
    size_t reserved_ = 0;              // rows the cells have room for
    std::vector<Column> data_;         // per column
    std::string texts_;                // per text: four bytes of length, then its characters
    std::vector<DbDecimal> decimals_;  // the decimals of more places than money has
};

}  // namespace pm::report
