#include "platform/report/CompactRows.h"

#include <algorithm>
#include <bit>
#include <chrono>
#include <cstring>
#include <limits>

#include "platform/core/Error.h"

namespace pm::report {

namespace {

using Kind = DbValue::Kind;
using namespace std::chrono;

constexpr uint32_t kNone = std::numeric_limits<uint32_t>::max();

// The bytes a cell needs to name any of `values` values.
uint8_t WidthFor(size_t values) { return values <= 0x100 ? 1 : values <= 0x10000 ? 2 : 4; }

}  // namespace

CompactRows::CompactRows(std::vector<DbColumn> columns) : columns_(std::move(columns)), data_(columns_.size()) {}

void CompactRows::SetColumns(std::vector<DbColumn> columns) {
    if (columns.size() != columns_.size())
        throw Error("as linhas têm " + std::to_string(columns_.size()) + " colunas, não " + std::to_string(columns.size()));
    columns_ = std::move(columns);
}

int CompactRows::IndexOf(std::string_view name) const { return IndexOfColumn(columns_, name); }

size_t CompactRows::RequireColumn(std::string_view name) const {
    const int index = IndexOf(name);
    if (index < 0) throw Error("as linhas não têm a coluna " + std::string(name));
    return static_cast<size_t>(index);
}

void CompactRows::Reserve(size_t rows) {
    reserved_ = std::max(reserved_, rows);
    for (Column& c : data_) c.cells.reserve(reserved_ * c.width);
}

void CompactRows::Clear() {
    rows_ = 0;
    reserved_ = 0;
    for (Column& c : data_) c = Column{};
    std::string().swap(texts_);
    std::vector<DbDecimal>().swap(decimals_);
}

void CompactRows::Check(size_t row, size_t column) const {
    if (row >= rows_ || column >= ColumnCount())
        throw Error("célula (" + std::to_string(row) + ", " + std::to_string(column) + ") fora das linhas de " +
                    std::to_string(rows_) + " x " + std::to_string(ColumnCount()));
}

uint32_t CompactRows::ValueAt(const Column& column, size_t row) {
    const uint8_t* at = column.cells.data() + row * column.width;
    switch (column.width) {
        case 1: return *at;
        case 2: {
            uint16_t value = 0;
            std::memcpy(&value, at, sizeof value);
            return value;
        }
        default: {
            uint32_t value = 0;
            std::memcpy(&value, at, sizeof value);
            return value;
        }
    }
}

void CompactRows::SetCell(Column& column, size_t row, uint32_t value) {
    uint8_t* at = column.cells.data() + row * column.width;
    switch (column.width) {
        case 1: *at = static_cast<uint8_t>(value); break;
        case 2: {
            const auto narrow = static_cast<uint16_t>(value);
            std::memcpy(at, &narrow, sizeof narrow);
            break;
        }
        default: std::memcpy(at, &value, sizeof value); break;
    }
}

DbValue::Kind CompactRows::KindAt(size_t row, size_t column) const {
    Check(row, column);
    const Column& c = data_[column];
    return static_cast<Kind>(c.kinds[ValueAt(c, row)]);
}

void CompactRows::Append(const DbRow& row) {
    if (row.size() > ColumnCount())
        throw Error("linha com " + std::to_string(row.size()) + " valores para " + std::to_string(ColumnCount()) + " colunas");
    const size_t at = rows_;
    if (at == reserved_) Reserve(std::max<size_t>(16, reserved_ * 2));
    for (Column& c : data_) c.cells.resize((at + 1) * c.width);
    ++rows_;
    try {
        for (size_t c = 0; c < ColumnCount(); ++c) Store(at, c, c < row.size() ? row[c] : DbValue());
    } catch (...) {
        --rows_;
        for (Column& c : data_) c.cells.resize(rows_ * c.width);
        throw;
    }
    // the ring's place of this row, in each column
    for (Column& c : data_) c.recent[at % c.recent.size()] = ValueAt(c, at);
}

void CompactRows::Store(size_t row, size_t column, const DbValue& value) {
    Column& c = data_[column];
    const auto kind = static_cast<uint8_t>(value.GetKind());
    uint64_t slot = 0;
    uint32_t stored = kNone;
    switch (value.GetKind()) {
        case Kind::Null: break;
        case Kind::Integer: slot = static_cast<uint64_t>(value.AsInt64()); break;
        case Kind::Currency: slot = static_cast<uint64_t>(value.AsCurrency().Raw()); break;
        case Kind::Decimal:
            decimals_.push_back(value.AsDecimal());
            stored = NewValue(c, kind, decimals_.size() - 1);
            break;
        case Kind::Double: slot = std::bit_cast<uint64_t>(value.AsDouble()); break;
        case Kind::Text: {
            const std::string text = value.AsString();
            if (text.size() > std::numeric_limits<uint32_t>::max()) throw Error("texto longo demais para as linhas");
            // The same text as in one of the column's last rows (a slip's employee on each of its
            // lines, the verbas' descriptions of each slip) is the characters already held.
            for (const uint32_t held : c.recent)
                if (held != kNone && static_cast<Kind>(c.kinds[held]) == Kind::Text && TextAt(c.payloads[held]) == text) {
                    stored = held;
                    break;
                }
            if (stored != kNone) break;
            const auto length = static_cast<uint32_t>(text.size());
            const size_t where = texts_.size();
            texts_.append(reinterpret_cast<const char*>(&length), sizeof length);
            texts_.append(text);
            stored = NewValue(c, kind, where);
            break;
        }
        case Kind::Date: slot = static_cast<uint64_t>(static_cast<int64_t>(value.AsSysDays().time_since_epoch().count())); break;
        case Kind::Time: slot = static_cast<uint64_t>(value.AsTime().count()); break;
        case Kind::Timestamp: slot = static_cast<uint64_t>(value.AsTimestamp().time_since_epoch().count()); break;
        case Kind::Flag: slot = value.AsFlag() ? 1 : 0; break;
    }
    if (stored == kNone) stored = Shared(c, kind, slot);
    SetCell(c, row, stored);
}

uint32_t CompactRows::Shared(Column& column, uint8_t kind, uint64_t slot) {
    for (const uint32_t value : column.recent)
        if (value != kNone && column.kinds[value] == kind && column.payloads[value] == slot) return value;
    return NewValue(column, kind, slot);
}

uint32_t CompactRows::NewValue(Column& column, uint8_t kind, uint64_t slot) {
    if (column.kinds.size() >= kNone) throw Error("valores demais para as linhas");
    column.kinds.push_back(kind);
    column.payloads.push_back(slot);
    // A pool past what its cells can name widens every cell of the column, in place of the old.
    if (const uint8_t width = WidthFor(column.kinds.size()); width != column.width) {
        Column wider;
        wider.width = width;
        wider.cells.reserve(std::max(reserved_, rows_) * width);
        wider.cells.resize(rows_ * width);
        for (size_t r = 0; r < rows_; ++r) SetCell(wider, r, ValueAt(column, r));
        column.cells = std::move(wider.cells);
        column.width = width;
    }
    return static_cast<uint32_t>(column.kinds.size() - 1);
}

std::string_view CompactRows::Text(size_t row, size_t column) const {
    Check(row, column);
    const Column& c = data_[column];
    const uint32_t value = ValueAt(c, row);
    if (static_cast<Kind>(c.kinds[value]) != Kind::Text) throw Error("a célula não é um texto: " + columns_[column].name);
    return TextAt(c.payloads[value]);
}

std::string_view CompactRows::TextAt(uint64_t slot) const {
    uint32_t length = 0;
    std::memcpy(&length, texts_.data() + slot, sizeof length);
    return std::string_view(texts_.data() + slot + sizeof length, length);
}

DbValue CompactRows::Value(size_t row, size_t column) const {
    Check(row, column);
    const Column& c = data_[column];
    const uint32_t value = ValueAt(c, row);
    const uint64_t slot = c.payloads[value];
    switch (static_cast<Kind>(c.kinds[value])) {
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

void CompactRows::SetValue(size_t row, size_t column, const DbValue& value) {
    Check(row, column);
    Store(row, column, value);
}

void CompactRows::Reorder(const std::vector<size_t>& order) {
    if (order.size() != rows_) throw Error("a nova ordem não tem uma posição para cada linha");
    std::vector<bool> seen(rows_);
    for (const size_t from : order) {
        if (from >= rows_ || seen[from]) throw Error("a nova ordem repete ou passa das linhas");
        seen[from] = true;
    }
    // one column at a time: what the move holds besides the rows is one column's cells
    for (Column& c : data_) {
        std::vector<uint8_t> cells(c.cells.size());
        for (size_t i = 0; i < order.size(); ++i)
            std::memcpy(cells.data() + i * c.width, c.cells.data() + order[i] * c.width, c.width);
        c.cells = std::move(cells);
    }
    reserved_ = rows_;
}

size_t CompactRows::HeldBytes() const {
    size_t bytes = data_.capacity() * sizeof(Column) + texts_.capacity() + decimals_.capacity() * sizeof(DbDecimal);
    for (const Column& c : data_) bytes += c.cells.capacity() + c.kinds.capacity() + c.payloads.capacity() * sizeof(uint64_t);
    return bytes;
}

}  // namespace pm::report
