#include "platform/report/ReportDataset.h"

#include <algorithm>
#include <limits>
#include <utility>

#include <fmt/format.h>

#include "platform/core/Error.h"
#include "platform/core/Texts.h"

namespace pm::report {

namespace {

bool IsNumber(DbValue::Kind kind) {
    return kind == DbValue::Kind::Integer || kind == DbValue::Kind::Currency || kind == DbValue::Kind::Decimal ||
           kind == DbValue::Kind::Double;
}

bool SameName(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return (x >= 'A' && x <= 'Z' ? x + 32 : x) == (y >= 'A' && y <= 'Z' ? y + 32 : y);
           });
}

}  // namespace

int CompareReportValues(const DbValue& a, const DbValue& b) {
    if (a.IsNull() || b.IsNull()) return b.IsNull() - a.IsNull();
    const auto ka = a.GetKind();
    const auto kb = b.GetKind();
    if (ka == DbValue::Kind::Integer && kb == DbValue::Kind::Integer) {
        const auto x = a.AsInt64(), y = b.AsInt64();
        return (x > y) - (x < y);
    }
    if (IsNumber(ka) && IsNumber(kb)) {
        if (ka == DbValue::Kind::Double || kb == DbValue::Kind::Double) {
            const double x = a.AsDouble(), y = b.AsDouble();
            return (x > y) - (x < y);
        }
        const auto x = a.AsCurrency(), y = b.AsCurrency();
        return (x > y) - (x < y);
    }
    if (ka == DbValue::Kind::Date && kb == DbValue::Kind::Date) {
        const auto x = a.AsSysDays(), y = b.AsSysDays();
        return (x > y) - (x < y);
    }
    if (ka == DbValue::Kind::Flag && kb == DbValue::Kind::Flag) return int(a.AsFlag()) - int(b.AsFlag());
    // the same characters are the same text however it is read (the rows of one group)
    if (ka == DbValue::Kind::Text && kb == DbValue::Kind::Text && a == b) return 0;
    // names sort as a person reads them: Álvaro among the A's, "ana" beside "Ana"
    const std::string x = ToUpper(RemoveAccents(a.AsString())), y = ToUpper(RemoveAccents(b.AsString()));
    const int order = x.compare(y);
    return (order > 0) - (order < 0);
}

ReportDataset::ReportDataset(std::string name) : name_(std::move(name)) {}

void ReportDataset::AddField(std::string name, DbValue::Kind kind, unsigned size, bool required) {
    if (FieldIndex(name) >= 0) throw Error(fmt::format("O campo {} já existe no conjunto de dados {}.", name, name_));
    fields_.push_back({std::move(name), kind, size, required});
    EmptyRows();
}

// The rows' columns are the fields; changing them drops the rows.
void ReportDataset::Reshape() {
    std::vector<DbColumn> columns(fields_.size());
    for (size_t i = 0; i < fields_.size(); ++i) columns[i].name = fields_[i].name;
    rows_ = CompactRows(std::move(columns));
}

int ReportDataset::FieldIndex(std::string_view name) const {
    for (size_t i = 0; i < fields_.size(); ++i)
        if (SameName(fields_[i].name, name)) return int(i);
    return -1;
}

int ReportDataset::RequireField(std::string_view name) const {
    const int index = FieldIndex(name);
    if (index < 0) throw Error(fmt::format("Campo {} não encontrado no conjunto de dados {}.", name, name_));
    return index;
}

// Each field's column in `rows` (-1 when absent), the fields taken from the columns when none are defined.
std::vector<int> ReportDataset::LoadedFields(const DbRows& rows) {
    if (fields_.empty()) {
        for (const auto& column : rows.columns)
            fields_.push_back({column.name, column.NaturalKind(), column.MaxCharacters(), !column.nullable});
        Reshape();
    }
    std::vector<int> source(fields_.size(), -1);
    for (size_t i = 0; i < fields_.size(); ++i) source[i] = rows.IndexOf(fields_[i].name);
    return source;
}

void ReportDataset::Load(const DbRows& rows) {
    const std::vector<int> source = LoadedFields(rows);
    rows_.Reserve(rows_.RowCount() + rows.rows.size());
    for (const auto& row : rows.rows) {
        DbRow values(fields_.size());
        for (size_t i = 0; i < fields_.size(); ++i)
            if (source[i] >= 0) values[i] = row[source[i]];
        Append(std::move(values));
    }
}

void ReportDataset::Load(DbRows&& rows) {
    const std::vector<int> source = LoadedFields(rows);
    // the rows are taken whole when their columns are the fields in order, else value by value
    bool inOrder = source.size() == rows.columns.size();
    for (size_t i = 0; inOrder && i < source.size(); ++i) inOrder = source[i] == static_cast<int>(i);
    if (!inOrder) {
        Load(static_cast<const DbRows&>(rows));
    } else {
        rows_.Reserve(rows_.RowCount() + rows.rows.size());
        // each row given back as soon as it is held, so that a large load is not held twice
        for (auto& row : rows.rows) Append(std::exchange(row, DbRow()));
    }
    rows.rows.clear();
}

void ReportDataset::Load(CompactRows&& rows) {
    std::vector<DbColumn> original = rows.Columns();
    if (fields_.empty()) {
        for (const auto& column : rows.Columns())
            fields_.push_back({column.name, column.NaturalKind(), column.MaxCharacters(), !column.nullable});
        Reshape();
    }
    bool whole = rows_.Empty() && rows.ColumnCount() == fields_.size();
    for (size_t i = 0; whole && i < fields_.size(); ++i) whole = SameName(rows.Columns()[i].name, fields_[i].name);
    for (size_t r = 0; whole && r < rows.RowCount(); ++r)
        for (size_t i = 0; whole && i < fields_.size(); ++i) {
            const auto kind = rows.KindAt(r, i);
            whole = kind == fields_[i].kind || (kind == DbValue::Kind::Null && !fields_[i].required);
        }
    if (whole) {
        std::vector<DbColumn> columns(fields_.size());
        for (size_t i = 0; i < fields_.size(); ++i) columns[i].name = fields_[i].name;
        rows_ = std::move(rows);
        rows_.SetColumns(std::move(columns));
        sortedValid_ = visibleValid_ = false;
        seekRow_.reset();
        if (!rows_.Empty()) seekRow_ = rows_.RowCount() - 1;
    } else {
        std::vector<int> source(fields_.size(), -1);
        for (size_t i = 0; i < fields_.size(); ++i) source[i] = rows.IndexOf(fields_[i].name);
        rows_.Reserve(rows_.RowCount() + rows.RowCount());
        for (size_t r = 0; r < rows.RowCount(); ++r) {
            DbRow values(fields_.size());
            for (size_t i = 0; i < fields_.size(); ++i)
                if (source[i] >= 0) values[i] = rows.Value(r, static_cast<size_t>(source[i]));
            Append(std::move(values));
        }
    }
    rows = CompactRows(std::move(original));
}

namespace {

void CheckRequired(const std::vector<ReportField>& fields, const DbRow& row, const std::string& dataset) {
    for (size_t i = 0; i < fields.size(); ++i)
        if (fields[i].required && row[i].IsNull())
            throw Error(fmt::format("Campo obrigatório {} vazio em {}.", fields[i].name, dataset));
}

}  // namespace

void ReportDataset::Append(DbRow row) {
    AppendRow(std::move(row), true);
}

void ReportDataset::AppendRow(DbRow row, bool checkRequired) {
    if (row.size() > fields_.size())
        throw Error(fmt::format("Linha com {} valores para {} campos em {}.", row.size(), fields_.size(), name_));
    row.resize(fields_.size());
    if (checkRequired) CheckRequired(fields_, row, name_);
    for (size_t i = 0; i < fields_.size(); ++i)
        if (!row[i].IsNull() && row[i].GetKind() != fields_[i].kind) row[i] = row[i].ConvertedTo(fields_[i].kind);
    rows_.Append(row);
    sortedValid_ = visibleValid_ = false;
    // the new row becomes the current one, as an append on a client dataset does; the order is
    // rebuilt when the cursor next moves, so that filling a dataset stays linear
    seekRow_ = rows_.RowCount() - 1;
}

void ReportDataset::AppendEmpty() { AppendRow({}, false); }

void ReportDataset::Post() const { CheckRequired(fields_, rows_.Row(CurrentIndex()), name_); }

void ReportDataset::SetValue(std::string_view field, DbValue value) {
    const int index = RequireField(field);
    if (!seekRow_ && Eof()) throw Error(fmt::format("{}: nenhuma linha posicionada para gravar {}.", name_, field));
    if (!value.IsNull() && value.GetKind() != fields_[index].kind) value = value.ConvertedTo(fields_[index].kind);
    const size_t row = CurrentIndex();
    rows_.SetValue(row, static_cast<size_t>(index), value);
    const bool moves = filter_ || std::find(index_.begin(), index_.end(), index) != index_.end() ||
                       std::find(detailFields_.begin(), detailFields_.end(), index) != detailFields_.end();
    if (moves) {
        sortedValid_ = visibleValid_ = false;
        seekRow_ = row;
    }
}

size_t ReportDataset::CurrentIndex() const {
    if (seekRow_) return *seekRow_;
    if (Eof()) throw Error(fmt::format("{}: o cursor está além da última linha.", name_));
    return Visible()[position_];
}

void ReportDataset::EmptyRows() {
    Reshape();
    seekRow_.reset();
    sortedValid_ = visibleValid_ = false;
    position_ = 0;
}

std::vector<int> ReportDataset::ParseFields(std::string_view fields) const {
    std::vector<int> result;
    while (!fields.empty()) {
        const auto end = fields.find(';');
        const auto part = Trim(fields.substr(0, end));
        if (!part.empty()) result.push_back(RequireField(part));
        if (end == std::string_view::npos) break;
        fields.remove_prefix(end + 1);
    }
    return result;
}

void ReportDataset::SetIndexFieldNames(std::string_view fields) {
    index_ = ParseFields(fields);
    sortedValid_ = visibleValid_ = false;
    position_ = 0;
}

void ReportDataset::SetFilter(RowFilter filter) {
    filter_ = std::move(filter);
    visibleValid_ = false;
    position_ = 0;
}

void ReportDataset::SetMaster(const ReportDataset* master, std::string_view masterFields, std::string_view detailFields) {
    master_ = master;
    masterFields_ = master ? master->ParseFields(masterFields) : std::vector<int>{};
    detailFields_ = master ? ParseFields(detailFields) : std::vector<int>{};
    if (masterFields_.size() != detailFields_.size())
        throw Error(fmt::format("{}: a ligação ao mestre tem {} campos do mestre e {} do detalhe.", name_,
                                masterFields_.size(), detailFields_.size()));
    visibleValid_ = false;
    position_ = 0;
}

std::vector<DbValue> ReportDataset::MasterKey() const {
    std::vector<DbValue> key;
    if (!master_ || master_->Eof()) return key;
    const size_t row = master_->CurrentIndex();
    for (int field : masterFields_) key.push_back(master_->rows_.Value(row, field));
    return key;
}

void ReportDataset::Refresh() const {
    Rebuild();
    if (seekRow_) {
        const auto& visible = Visible();
        position_ = size_t(std::find(visible.begin(), visible.end(), *seekRow_) - visible.begin());
        seekRow_.reset();
    }
}

void ReportDataset::Rebuild() const {
    if (!sortedValid_) {
        if (rows_.RowCount() > std::numeric_limits<uint32_t>::max())
            throw Error(fmt::format("{}: linhas demais para o índice.", name_));
        sorted_.resize(rows_.RowCount());
        for (size_t i = 0; i < rows_.RowCount(); ++i) sorted_[i] = static_cast<uint32_t>(i);
        const auto before = [this](uint32_t a, uint32_t b) {
            for (int field : index_) {
                const int order = CompareReportValues(rows_.Value(a, field), rows_.Value(b, field));
                if (order != 0) return order < 0;
            }
            return false;
        };
        // rows loaded in the index's order (a slip run's) need one pass, not a sort
        if (!index_.empty() && !std::is_sorted(sorted_.begin(), sorted_.end(), before))
            std::stable_sort(sorted_.begin(), sorted_.end(), before);
        sortedValid_ = true;
        visibleValid_ = false;
    }
    if (master_) {
        // Every read and move of a detail asks this: the master's row is compared where it
        // stands, and a key is copied only when it changed.
        bool same = visibleValid_;
        if (same && (master_->Eof() || masterFields_.empty())) {
            same = visibleMasterKey_.empty();
        } else if (same) {
            const size_t row = master_->CurrentIndex();
            same = visibleMasterKey_.size() == masterFields_.size();
            for (size_t k = 0; same && k < masterFields_.size(); ++k)
                same = CompareReportValues(master_->rows_.Value(row, masterFields_[k]), visibleMasterKey_[k]) == 0;
        }
        if (same) return;
        visibleMasterKey_ = MasterKey();
        visibleValid_ = false;
    }
    if (visibleValid_) return;
    visible_.clear();
    if (!master_ && !filter_) {
        // every row visible: the sorted ones stand for them
        visible_.shrink_to_fit();
        visibleValid_ = true;
        return;
    }
    const bool linked = master_ != nullptr;
    if (linked && visibleMasterKey_.empty()) {
        visibleValid_ = true;
        return;
    }
    auto matches = [&](size_t row) {
        for (size_t k = 0; k < detailFields_.size(); ++k)
            if (CompareReportValues(rows_.Value(row, detailFields_[k]), visibleMasterKey_[k]) != 0) return false;
        return true;
    };
    auto begin = sorted_.begin(), end = sorted_.end();
    // a detail indexed by its link fields finds its rows by halving instead of a scan per master row
    const bool indexedByLink = linked && index_.size() >= detailFields_.size() &&
                               std::equal(detailFields_.begin(), detailFields_.end(), index_.begin());
    if (indexedByLink) {
        auto compareKey = [&](size_t row) {
            for (size_t k = 0; k < detailFields_.size(); ++k) {
                const int order = CompareReportValues(rows_.Value(row, detailFields_[k]), visibleMasterKey_[k]);
                if (order != 0) return order;
            }
            return 0;
        };
        begin = std::partition_point(sorted_.begin(), sorted_.end(), [&](size_t row) { return compareKey(row) < 0; });
        end = std::partition_point(begin, sorted_.end(), [&](size_t row) { return compareKey(row) == 0; });
    }
    for (auto it = begin; it != end; ++it) {
        if (linked && !indexedByLink && !matches(*it)) continue;
        if (filter_ && !filter_(*this, rows_.Row(*it))) continue;
        visible_.push_back(*it);
    }
    visibleValid_ = true;
}

void ReportDataset::First() {
    Refresh();
    position_ = 0;
}

void ReportDataset::Next() {
    Refresh();
    if (position_ < Visible().size()) ++position_;
}

void ReportDataset::MoveTo(size_t recNo) {
    Refresh();
    position_ = std::min(recNo, Visible().size());
}

bool ReportDataset::Eof() const {
    Refresh();
    return position_ >= Visible().size();
}

bool ReportDataset::IsEmpty() const { return RecordCount() == 0; }

size_t ReportDataset::RecordCount() const {
    Refresh();
    return Visible().size();
}

DbRow ReportDataset::CurrentRow() const { return rows_.Row(CurrentIndex()); }

DbValue ReportDataset::Value(int fieldIndex) const {
    if (fieldIndex < 0 || size_t(fieldIndex) >= fields_.size())
        throw Error(fmt::format("{}: campo {} fora dos limites.", name_, fieldIndex));
    return rows_.Value(CurrentIndex(), static_cast<size_t>(fieldIndex));
}

DbValue ReportDataset::Value(std::string_view field) const { return Value(RequireField(field)); }

bool ReportDataset::Locate(std::string_view fields, const std::vector<DbValue>& values) {
    const auto indexes = ParseFields(fields);
    if (values.size() > indexes.size())
        throw Error(fmt::format("{}: {} valores para {} campos na busca.", name_, values.size(), indexes.size()));
    Refresh();
    const auto& visible = Visible();
    for (size_t i = 0; i < visible.size(); ++i) {
        const size_t row = visible[i];
        bool equal = true;
        for (size_t k = 0; k < values.size() && equal; ++k)
            equal = CompareReportValues(rows_.Value(row, indexes[k]), values[k]) == 0;
        if (equal) {
            position_ = i;
            return true;
        }
    }
    return false;
}

bool ReportDataset::FindKey(const std::vector<DbValue>& key) {
    if (key.size() > index_.size())
        throw Error(fmt::format("{}: a chave tem {} valores e o índice {} campos.", name_, key.size(), index_.size()));
    Refresh();
    auto compare = [&](size_t row) {
        for (size_t k = 0; k < key.size(); ++k) {
            const int order = CompareReportValues(rows_.Value(row, index_[k]), key[k]);
            if (order != 0) return order;
        }
        return 0;
    };
    const auto& visible = Visible();
    const auto it = std::partition_point(visible.begin(), visible.end(), [&](size_t row) { return compare(row) < 0; });
    if (it == visible.end() || compare(*it) != 0) return false;
    position_ = size_t(it - visible.begin());
    return true;
}

}  // namespace pm::report
