/*
 * Collects conditions as terms and renders them as SQL text with a "?" for each bound value,
 * beside the values in the same order. Where and WhereIn only store terms; column names are
 * checked when Render or RenderNamed runs, so a wrong one surfaces there. Both share RenderWith
 * and differ only in how a stored name becomes a column name.
 */
#include "platform/db/Filter.h"

#include "platform/db/TableInfo.h"
#include "platform/db/SqlIdentifier.h"

namespace pm {

namespace {

const char* OperatorText(FilterOp op) {
    switch (op) {
        case FilterOp::Equal: return " = ?";
        case FilterOp::NotEqual: return " <> ?";
        case FilterOp::Less: return " < ?";
        case FilterOp::LessOrEqual: return " <= ?";
        case FilterOp::Greater: return " > ?";
        case FilterOp::GreaterOrEqual: return " >= ?";
        case FilterOp::Like: return " like ?";
        case FilterOp::StartingWith: return " starting with ?";
        case FilterOp::IsNull: return " is null";
        case FilterOp::IsNotNull: return " is not null";
        // RenderWith writes the whole "in" list itself, since its length depends on the values.
        case FilterOp::In: return "";
    }
    return "";
}

}  // namespace

Filter& Filter::Where(std::string_view column, FilterOp op, DbValue value) {
    if (op == FilterOp::In) return WhereIn(column, {std::move(value)});
    // "= null" matches nothing in SQL; what is meant is "is null".
    if (value.IsNull() && op == FilterOp::Equal) op = FilterOp::IsNull;
    if (value.IsNull() && op == FilterOp::NotEqual) op = FilterOp::IsNotNull;
    Term term{std::string(column), op, {}};
    // The null tests have no marker, so a value kept here would shift every later parameter by
    // one.
    if (op != FilterOp::IsNull && op != FilterOp::IsNotNull) term.values.push_back(std::move(value));
    terms_.push_back(std::move(term));
    return *this;
}

Filter& Filter::WhereIn(std::string_view column, std::vector<DbValue> values) {
    terms_.push_back({std::string(column), FilterOp::In, std::move(values)});
    return *this;
}

Filter& Filter::And(const Filter& other) {
    terms_.insert(terms_.end(), other.terms_.begin(), other.terms_.end());
    return *this;
}

Filter::Sql Filter::Render(const TableInfo& table, std::string_view alias) const {
    return RenderWith(alias, [&](const std::string& column) { return table.Column(column); });
}

Filter::Sql Filter::RenderNamed(std::string_view alias) const {
    return RenderWith(alias, [](const std::string& column) { return std::string(CheckedIdentifier(column)); });
}

// Example: Where("A", 5) and WhereIn("B", {1, 2}) rendered by RenderNamed("X") give "X.A = ? and
// X.B in (?, ?)" with the parameters 5, 1, 2.
template <class ColumnName> Filter::Sql Filter::RenderWith(std::string_view alias, ColumnName columnName) const {
    Sql sql;
    std::string prefix = alias.empty() ? std::string() : std::string(CheckedIdentifier(alias)) + ".";
    for (const Term& term : terms_) {
        if (!sql.text.empty()) sql.text += " and ";
        // Resolved before the empty list is handled, so an unknown column throws even when its
        // term would match nothing.
        std::string column = prefix + columnName(term.column);
        if (term.op == FilterOp::In) {
            if (term.values.empty()) {
                // SQL has no empty "in ()"; a false condition stands in for it and binds nothing.
                sql.text += "1 = 0";
                continue;
            }
            sql.text += column + " in (";
            for (size_t i = 0; i < term.values.size(); ++i) sql.text += i ? ", ?" : "?";
            sql.text += ")";
        } else {
            sql.text += column + OperatorText(term.op);
        }
        sql.params.insert(sql.params.end(), term.values.begin(), term.values.end());
    }
    return sql;
}

}  // namespace pm
