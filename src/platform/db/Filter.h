#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "platform/db/DbValue.h"

namespace pm {

struct TableInfo;

enum class FilterOp { Equal, NotEqual, Less, LessOrEqual, Greater, GreaterOrEqual, Like, StartingWith, In, IsNull, IsNotNull };

// A typed condition over a table's columns, in place of SQL text: terms joined by "and", each a
// column of the table, an operator and bound values. Equal to a null value means "is null".
class Filter {
public:
    Filter() = default;

    Filter& Where(std::string_view column, FilterOp op, DbValue value);
    Filter& Where(std::string_view column, DbValue value) { return Where(column, FilterOp::Equal, std::move(value)); }
    // An empty list matches no row.
    Filter& WhereIn(std::string_view column, std::vector<DbValue> values);
    Filter& WhereNull(std::string_view column) { return Where(column, FilterOp::IsNull, DbValue()); }
    Filter& WhereNotNull(std::string_view column) { return Where(column, FilterOp::IsNotNull, DbValue()); }
    // Adds the other filter's terms to this one's.
    Filter& And(const Filter& other);

    bool IsEmpty() const { return terms_.empty(); }

    struct Sql {
        std::string text;  // "A.BDCODEMP = ? and A.BDREF in (?, ?)"; empty for no term
        DbParams params;
    };
    // Renders the terms for `table`, each column prefixed by `alias` when given. A column the table
    // lacks throws Error naming it.
    Sql Render(const TableInfo& table, std::string_view alias = {}) const;
    // The same with each column as the code names it (a plain identifier, else Error), without the
    // table's description: for the key columns a query names itself, where reading the schema would
    // cost more than the query.
    Sql RenderNamed(std::string_view alias = {}) const;

private:
    template <class ColumnName> Sql RenderWith(std::string_view alias, ColumnName columnName) const;
    struct Term {
        std::string column;
        FilterOp op;
        std::vector<DbValue> values;
    };
    std::vector<Term> terms_;
};

}  // namespace pm
