#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/db/DbRows.h"
#include "platform/db/DbValue.h"
#include "platform/report/CompactRows.h"
#include "platform/report/ReportField.h"

namespace pm::report {

// An in-memory table the report engine prints from, with a cursor over its visible rows: the rows
// in the order of the index fields (insertion order without them) that pass the filter and, for a
// detail, match the master's current row on the link fields. Field names are case-insensitive;
// texts compare ignoring case and accents in the index, the key search and the link. The rows are
// held compactly; a value read is a copy.
class ReportDataset {
public:
    using RowFilter = std::function<bool(const ReportDataset& dataset, const DbRow& row)>;

    explicit ReportDataset(std::string name);

    const std::string& Name() const { return name_; }

    // Fields; defining them drops the rows.
    void AddField(std::string name, DbValue::Kind kind, unsigned size = 0, bool required = false);
    const std::vector<ReportField>& Fields() const { return fields_; }
    // -1 when absent.
    int FieldIndex(std::string_view name) const;
    // Error naming the dataset and the field when absent.
    int RequireField(std::string_view name) const;

    // Takes the fields (when none are defined yet) and the rows of a query; a defined field the
    // query lacks stays null, a query column without a field is left out.
    void Load(const DbRows& rows);
    // The same, taking the rows' values instead of copying them.
    void Load(DbRows&& rows);
    // Rows already held compactly: taken whole when their columns are the fields in order, of the
    // fields' kinds, and there are no rows yet; else value by value.
    void Load(CompactRows&& rows);
    // A row of values in field order (missing trailing values are null). A required field left
    // null, or a value that cannot be read as the field's kind, throws Error.
    void Append(DbRow row);
    // Append then set by name, as a screen fills a row field by field; Post checks the row's
    // required fields (Error naming the first one left null).
    void AppendEmpty();
    void SetValue(std::string_view field, DbValue value);  // on the current row
    void Post() const;
    void EmptyRows();
    size_t RowCount() const { return rows_.RowCount(); }  // every row, visible or not

    // "Codigo_Empresa;Nome_Colaborador"; empty for insertion order.
    void SetIndexFieldNames(std::string_view fields);
    void SetFilter(RowFilter filter);
    // The visible rows follow the master's current row where masterFields equal detailFields.
    void SetMaster(const ReportDataset* master, std::string_view masterFields, std::string_view detailFields);

    void First();
    void Next();
    void MoveTo(size_t recNo);  // past the end is Eof
    bool Eof() const;
    bool IsEmpty() const;
    size_t RecordCount() const;  // visible rows
    size_t RecNo() const { return position_; }  // 0-based among the visible rows
    // The current row's value; Error when the field is absent or the cursor is past the end.
    DbValue Value(std::string_view field) const;
    DbValue Value(int fieldIndex) const;
    DbRow CurrentRow() const;

    // Positions on the first visible row whose index fields (their first key.size()) equal key.
    bool FindKey(const std::vector<DbValue>& key);
    // The same over any fields: "Codigo_Empresa;Codigo_Colaborador".
    bool Locate(std::string_view fields, const std::vector<DbValue>& values);

private:
    std::vector<int> LoadedFields(const DbRows& rows);
    void AppendRow(DbRow row, bool checkRequired);
    void Refresh() const;
    void Rebuild() const;
    size_t CurrentIndex() const;
    std::vector<int> ParseFields(std::string_view fields) const;
    std::vector<DbValue> MasterKey() const;
    void Reshape();

    std::string name_;
    std::vector<ReportField> fields_;
    CompactRows rows_;
    std::vector<int> index_;
    RowFilter filter_;
    const ReportDataset* master_ = nullptr;
    std::vector<int> masterFields_;
    std::vector<int> detailFields_;

    // The rows in index order and the visible ones (indexes into rows_, four bytes each: a large
    // dataset's order costs little beside its rows), rebuilt when rows, index, filter or master
    // key change. Without a filter or a master every row is visible: the sorted ones are.
    const std::vector<uint32_t>& Visible() const { return master_ || filter_ ? visible_ : sorted_; }
    mutable std::vector<uint32_t> sorted_;
    mutable bool sortedValid_ = false;
    mutable std::vector<uint32_t> visible_;
    mutable bool visibleValid_ = false;
    mutable std::vector<DbValue> visibleMasterKey_;
    mutable size_t position_ = 0;
    // the row appended or moved by an edit, found among the visible rows at the next refresh
    mutable std::optional<size_t> seekRow_;
};

// Order of two values as the index sorts them: null first, numbers by value, texts ignoring case
// and accents.
int CompareReportValues(const DbValue& a, const DbValue& b);

}  // namespace pm::report
