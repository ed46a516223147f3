/*
 * Splits a text into literal and expression parts when constructed, and renders it later by
 * evaluating the expressions against a scope and joining the pieces. The split is done once, so a
 * missing "]" throws at construction, not while printing. Rendering leaves the parts unchanged.
 */
#include "platform/report/ReportTextTemplate.h"

#include <fmt/format.h>

#include "platform/core/Error.h"

namespace pm::report {

ReportTextTemplate::ReportTextTemplate(std::string_view text) {
    std::string literal;
    size_t i = 0;
    while (i < text.size()) {
        // A doubled bracket gives one literal character: "a[[1]]" prints as "a[1]". A single "]"
        // outside an expression is kept as it is.
        if (text[i] == ']' && i + 1 < text.size() && text[i + 1] == ']') {
            literal += ']';
            i += 2;
            continue;
        }
        if (text[i] != '[') {
            literal += text[i++];
            continue;
        }
        if (i + 1 < text.size() && text[i + 1] == '[') {
            literal += '[';
            i += 2;
            continue;
        }
        // the expression ends at the "]" outside quotes
        size_t j = i + 1;
        // Holds the quote character that is open, so a "]" or the other kind of quote inside a
        // string does not end the expression.
        char quote = 0;
        for (; j < text.size(); ++j) {
            if (quote) {
                if (text[j] == quote) quote = 0;
            } else if (text[j] == '\'' || text[j] == '"') {
                quote = text[j];
            } else if (text[j] == ']') {
                break;
            }
        }
        if (j >= text.size()) throw Error(fmt::format("Texto \"{}\": \"[\" sem \"]\".", text));
        if (!literal.empty()) parts_.push_back({std::move(literal), std::nullopt});
        literal.clear();
        parts_.push_back({{}, ReportExpression(text.substr(i + 1, j - i - 1))});
        i = j + 1;
    }
    if (!literal.empty()) parts_.push_back({std::move(literal), std::nullopt});
}

std::string ReportTextTemplate::Render(ReportScope& scope, DbValue* value, bool amountText) const {
    // A single character around the expression makes a second part, and `value` then gets the
    // joined text instead of the typed value.
    if (parts_.size() == 1 && parts_[0].expression) {
        DbValue v = parts_[0].expression->Evaluate(scope);
        if (!amountText && value && v.GetKind() == DbValue::Kind::Currency) {
            *value = std::move(v);
            return {};
        }
        std::string text = DisplayText(v);
        if (value) *value = std::move(v);
        return text;
    }
    std::string text;
    for (const auto& part : parts_) {
        if (part.expression) text += DisplayText(part.expression->Evaluate(scope));
        else text += part.literal;
    }
    if (value) *value = DbValue(text);
    return text;
}

bool ReportTextTemplate::ReadsVariable(std::string_view name) const {
    for (const auto& part : parts_)
        if (part.expression && part.expression->ReadsVariable(name)) return true;
    return false;
}

// True for an empty text too, which has no parts.
bool ReportTextTemplate::IsConstant() const {
    for (const auto& part : parts_)
        if (part.expression) return false;
    return true;
}

}  // namespace pm::report
