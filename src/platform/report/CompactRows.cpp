#include "platform/report/CompactRows.h"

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

}  // namespace

CompactRows::CompactRows(std::vector<DbColumn> columns) : columns_(std::move(columns)) {}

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

void CompactRows::Reserve(size_t rows) {
    kinds_.reserve(rows * ColumnCount());
    slots_.reserve(rows * ColumnCount());
}

void CompactRows::Clear() {
    rows_ = 0;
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
    const size_t first = kinds_.size();
    kinds_.resize(first + ColumnCount(), static_cast<uint8_t>(Kind::Null));
    slots_.resize(first + ColumnCount(), 0);
    ++rows_;
    try {
        for (size_t c = 0; c < row.size(); ++c) Store(first + c, row[c]);
    } catch (...) {
        --rows_;
        kinds_.resize(first);
        slots_.resize(first);
        throw;
    }
}

void CompactRows::Store(size_t cell, const DbValue& value) {
    uint64_t slot = 0;
    switch (value.GetKind()) {
        case Kind::Null: break;
        case Kind::Integer: slot = static_cast<uint64_t>(value.AsInt64()); break;
        case Kind::Currency: slot = static_cast<uint64_t>(value.AsCurrency().Raw()); break;
        case Kind::Decimal:
            slot = decimals_.size();
            decimals_.push_back(value.AsDecimal());
            break;
        case Kind::Double: slot = std::bit_cast<uint64_t>(value.AsDouble()); break;
        case Kind::Text: {
            const std::string text = value.AsString();
            if (text.size() > std::numeric_limits<uint32_t>::max()) throw Error("texto longo demais para as linhas");
            // The same text as the row above in this column (a slip's employee on each of its
            // lines) is the characters already held.
            if (const size_t above = cell - ColumnCount(); cell >= ColumnCount() && static_cast<Kind>(kinds_[above]) == Kind::Text &&
                                                          TextAt(slots_[above]) == text) {
                slot = slots_[above];
                break;
            }
            const auto length = static_cast<uint32_t>(text.size());
            slot = texts_.size();
            texts_.append(reinterpret_cast<const char*>(&length), sizeof length);
            texts_.append(text);
            break;
        }
        case Kind::Date: slot = static_cast<uint64_t>(static_cast<int64_t>(value.AsSysDays().time_since_epoch().count())); break;
        case Kind::Time: slot = static_cast<uint64_t>(value.AsTime().count()); break;
        case Kind::Timestamp: slot = static_cast<uint64_t>(value.AsTimestamp().time_since_epoch().count()); break;
        case Kind::Flag: slot = value.AsFlag() ? 1 : 0; break;
    }
    kinds_[cell] = static_cast<uint8_t>(value.GetKind());
    slots_[cell] = slot;
}

std::string_view CompactRows::Text(size_t row, size_t column) const {
    const size_t cell = Cell(row, column);
    if (static_cast<Kind>(kinds_[cell]) != Kind::Text) throw Error("a célula não é um texto: " + columns_[column].name);
    return TextAt(slots_[cell]);
}

std::string_view CompactRows::TextAt(uint64_t slot) const {
    uint32_t length = 0;
    std::memcpy(&length, texts_.data() + slot, sizeof length);
    return std::string_view(texts_.data() + slot + sizeof length, length);
}

DbValue CompactRows::Value(size_t row, size_t column) const {
    const size_t cell = Cell(row, column);
    const uint64_t slot = slots_[cell];
    switch (static_cast<Kind>(kinds_[cell])) {
        case Kind::Null: return {};
        case Kind::Integer: return DbValue(static_cast<int64_t>(slot));
        case Kind::Currency: return DbValue(Currency::FromRaw(static_cast<int64_t>(slot)));
        case Kind::Decimal: return DbValue(decimals_[slot]);
        case Kind::Double: return DbValue::FromDouble(std::bit_cast<double>(slot));
        case Kind::Text: return DbValue(Text(row, column));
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
    std::vector<uint8_t> kinds(kinds_.size());
    std::vector<uint64_t> slots(slots_.size());
    std::vector<bool> seen(rows_);
    for (size_t i = 0; i < order.size(); ++i) {
        const size_t from = order[i];
        if (from >= rows_ || seen[from]) throw Error("a nova ordem repete ou passa das linhas");
        seen[from] = true;
        std::memcpy(kinds.data() + i * n, kinds_.data() + from * n, n);
        std::memcpy(slots.data() + i * n, slots_.data() + from * n, n * sizeof(uint64_t));
    }
    kinds_ = std::move(kinds);
    slots_ = std::move(slots);
}

size_t CompactRows::HeldBytes() const {
    return kinds_.capacity() + slots_.capacity() * sizeof(uint64_t) + texts_.capacity() + decimals_.capacity() * sizeof(DbDecimal);
}

}  // namespace pm::report
