#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/db/DbColumn.h"
#include "platform/db/DbDecimal.h"
#include "platform/db/DbValue.h"

namespace pm::report {

// Rows of the same columns held in a few flat buffers: the columns once, then per cell four bytes
// naming its value in a pool of values (kind and eight bytes: the number, date, time or flag
// itself, or where its text or decimal lies), the texts one after another in one string. A cell
// whose value is the one of the row above in its column, or a number, date or flag its column
// held in one of its last rows (a slip's employee on each of its lines, the verba codes of each
// slip), names the value already held. A cell costs four bytes and, when new, nine and its text,
// where a DbValue costs forty and a heap block for each longer text, so that a hundred thousand
// wide rows fit in memory. Reading a cell makes its DbValue, of the kind it was stored with.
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
    DbValue::Kind KindAt(size_t row, size_t column) const { return static_cast<DbValue::Kind>(kinds_[cells_[Cell(row, column)]]); }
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
    size_t Cell(size_t row, size_t column) const;
    void Store(size_t cell, const DbValue& value);
    // The pool's value of this kind and slot that the column holds in its cell above or in its
    // recent rows, or a new one.
    uint32_t Shared(size_t cell, uint8_t kind, uint64_t slot);
    uint32_t NewValue(uint8_t kind, uint64_t slot);
    std::string_view TextAt(uint64_t slot) const;

    std::vector<DbColumn> columns_;
    size_t rows_ = 0;
    std::vector<uint32_t> cells_;      // per cell, row by row: its value in the pool
    std::vector<uint8_t> kinds_;       // per value of the pool
    std::vector<uint64_t> slots_;      // per value of the pool: the value, or where it lies
    std::vector<uint32_t> recent_;     // per column, the pool's values it stored last (a ring)
    std::string texts_;                // per text: four bytes of length, then its characters
    std::vector<DbDecimal> decimals_;  // the decimals of more places than money has
};

}  // namespace pm::report
