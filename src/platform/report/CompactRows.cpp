#include "platform/report/CompactRows.h"

#include <algorithm>
#include <bit>
#include <chrono>
#include <cstring>
#include <limits>

#include "platform/core/Error.h"
#include "platform/db/SqlIdentifier.h"

namespace pm::report {

namespace {

using Kind = DbValue::Kind;
using namespace std::chrono;

// Rows a column looks back for a value it held: more than a slip's lines of verbas.
constexpr size_t kRecent = 16;
constexpr uint32_t kNone = std::numeric_limits<uint32_t>::max();

}  // namespace

CompactRows::CompactRows(std::vector<DbColumn> columns)
    : columns_(std::move(columns)), recent_(columns_.size() * kRecent, kNone) {}

void CompactRows::SetColumns(std::vector<DbColumn> columns) {
    if (columns.size() != columns_.size())
        throw Error("as linhas têm " + std::to_string(columns_.size()) + " colunas, não " + std::to_string(columns.size()));
    columns_ = std::move(columns);
}

int CompactRows::IndexOf(std::string_view name) const {
    for (size_t i = 0; i < columns_.size(); ++i)
        if (SameIdentifier(columns_[i].name, name)) return static_cast<int>(i);
    return -1;
}

size_t CompactRows::RequireColumn(std::string_view name) const {
    const int index = IndexOf(name);
    if (index < 0) throw Error("as linhas não têm a coluna " + std::string(name));
    return static_cast<size_t>(index);
}

void CompactRows::Reserve(size_t rows) { cells_.reserve(rows * ColumnCount()); }

void CompactRows::Clear() {
    rows_ = 0;
    std::vector<uint32_t>().swap(cells_);
    std::fill(recent_.begin(), recent_.end(), kNone);
    std::vector<uint8_t>().swap(kinds_);
    std::vector<uint64_t>().swap(slots_);
    std::string().swap(texts_);
    std::vector<DbDecimal>().swap(decimals_);
}

size_t CompactRows::Cell(size_t row, size_t column) const {
    if (row >= rows_ || column >= ColumnCount())
        throw Error("célula (" + std::to_string(row) + ", " + std::to_string(column) + ") fora das linhas de " +
                    std::to_string(rows_) + " x " + std::to_string(ColumnCount()));
    return row * ColumnCount() + column;
}

void CompactRows::Append(const DbRow& row) {
    if (row.size() > ColumnCount())
        throw Error("linha com " + std::to_string(row.size()) + " valores para " + std::to_string(ColumnCount()) + " colunas");
    const size_t first = cells_.size();
    cells_.resize(first + ColumnCount(), kNone);
    ++rows_;
    try {
        for (size_t c = 0; c < ColumnCount(); ++c) Store(first + c, c < row.size() ? row[c] : DbValue());
    } catch (...) {
        --rows_;
        cells_.resize(first);
        throw;
    }
    // the ring's place of this row, in each column
    const size_t ring = (rows_ - 1) % kRecent;
    for (size_t c = 0; c < ColumnCount(); ++c) recent_[c * kRecent + ring] = cells_[first + c];
}

void CompactRows::Store(size_t cell, const DbValue& value) {
    const auto kind = static_cast<uint8_t>(value.GetKind());
    uint64_t slot = 0;
    switch (value.GetKind()) {
        case Kind::Null: break;
        case Kind::Integer: slot = static_cast<uint64_t>(value.AsInt64()); break;
        case Kind::Currency: slot = static_cast<uint64_t>(value.AsCurrency().Raw()); break;
        case Kind::Decimal:
            decimals_.push_back(value.AsDecimal());
            cells_[cell] = NewValue(kind, decimals_.size() - 1);
            return;
        case Kind::Double: slot = std::bit_cast<uint64_t>(value.AsDouble()); break;
        case Kind::Text: {
            const std::string text = value.AsString();
            if (text.size() > std::numeric_limits<uint32_t>::max()) throw Error("texto longo demais para as linhas");
            // The same text as the row above in this column (a slip's employee on each of its
            // lines) is the characters already held.
            const size_t column = cell % ColumnCount(), row = cell / ColumnCount();
            if (const uint32_t above = recent_[column * kRecent + (row + kRecent - 1) % kRecent];
                above != kNone && static_cast<Kind>(kinds_[above]) == Kind::Text && TextAt(slots_[above]) == text) {
                cells_[cell] = above;
                return;
            }
            const auto length = static_cast<uint32_t>(text.size());
            slot = texts_.size();
            texts_.append(reinterpret_cast<const char*>(&length), sizeof length);
            texts_.append(text);
            cells_[cell] = NewValue(kind, slot);
            return;
        }
        case Kind::Date: slot = static_cast<uint64_t>(static_cast<int64_t>(value.AsSysDays().time_since_epoch().count())); break;
        case Kind::Time: slot = static_cast<uint64_t>(value.AsTime().count()); break;
        case Kind::Timestamp: slot = static_cast<uint64_t>(value.AsTimestamp().time_since_epoch().count()); break;
        case Kind::Flag: slot = value.AsFlag() ? 1 : 0; break;
    }
    cells_[cell] = Shared(cell, kind, slot);
}

uint32_t CompactRows::Shared(size_t cell, uint8_t kind, uint64_t slot) {
    const uint32_t* ring = recent_.data() + (cell % ColumnCount()) * kRecent;
    for (size_t i = 0; i < kRecent; ++i)
        if (ring[i] != kNone && kinds_[ring[i]] == kind && slots_[ring[i]] == slot) return ring[i];
    return NewValue(kind, slot);
}

uint32_t CompactRows::NewValue(uint8_t kind, uint64_t slot) {
    if (kinds_.size() >= kNone) throw Error("valores demais para as linhas");
    kinds_.push_back(kind);
    slots_.push_back(slot);
    return static_cast<uint32_t>(kinds_.size() - 1);
}

std::string_view CompactRows::Text(size_t row, size_t column) const {
    const uint32_t value = cells_[Cell(row, column)];
    if (static_cast<Kind>(kinds_[value]) != Kind::Text) throw Error("a célula não é um texto: " + columns_[column].name);
    return TextAt(slots_[value]);
}

std::string_view CompactRows::TextAt(uint64_t slot) const {
    uint32_t length = 0;
    std::memcpy(&length, texts_.data() + slot, sizeof length);
    return std::string_view(texts_.data() + slot + sizeof length, length);
}

DbValue CompactRows::Value(size_t row, size_t column) const {
    const uint32_t value = cells_[Cell(row, column)];
    const uint64_t slot = slots_[value];
    switch (static_cast<Kind>(kinds_[value])) {
        case Kind::Null: return {};
        case Kind::Integer: return DbValue(static_cast<int64_t>(slot));
        case Kind::Currency: return DbValue(Currency::FromRaw(static_cast<int64_t>(slot)));
        case Kind::Decimal: return DbValue(decimals_[slot]);
        case Kind::Double: return DbValue::FromDouble(std::bit_cast<double>(slot));
        case Kind::Text: return DbValue(TextAt(slot));
        case Kind::Date: return DbValue(year_month_day(sys_days(days(static_cast<int64_t>(slot)))));
        case Kind::Time: return DbValue::FromTime(DbTime(static_cast<int64_t>(slot)));
        case Kind::Timestamp: return DbValue(DbTimestamp(DbTime(static_cast<int64_t>(slot))));
        case Kind::Flag: return DbValue(slot != 0);
    }
    return {};
}

DbRow CompactRows::Row(size_t row) const {
    DbRow values;
    values.reserve(ColumnCount());
    for (size_t c = 0; c < ColumnCount(); ++c) values.push_back(Value(row, c));
    return values;
}

void CompactRows::SetValue(size_t row, size_t column, const DbValue& value) { Store(Cell(row, column), value); }

void CompactRows::Reorder(const std::vector<size_t>& order) {
    if (order.size() != rows_) throw Error("a nova ordem não tem uma posição para cada linha");
    const size_t n = ColumnCount();
    std::vector<uint32_t> cells(cells_.size());
    std::vector<bool> seen(rows_);
    for (size_t i = 0; i < order.size(); ++i) {
        const size_t from = order[i];
        if (from >= rows_ || seen[from]) throw Error("a nova ordem repete ou passa das linhas");
        seen[from] = true;
        std::memcpy(cells.data() + i * n, cells_.data() + from * n, n * sizeof(uint32_t));
    }
    cells_ = std::move(cells);
}

size_t CompactRows::HeldBytes() const {
    return cells_.capacity() * sizeof(uint32_t) + kinds_.capacity() + slots_.capacity() * sizeof(uint64_t) +
           recent_.capacity() * sizeof(uint32_t) + texts_.capacity() + decimals_.capacity() * sizeof(DbDecimal);
}

}  // namespace pm::report
