#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/db/DbValue.h"
#include "platform/report/ReportExpression.h"

namespace pm::report {

class ReportScope;

// A text of a band compiled once: literal parts and [expression] parts ("[[" and "]]" are a literal "[" and "]").
class ReportTextTemplate {
public:
    explicit ReportTextTemplate(std::string_view text);

    // The printed text; `value` gets the expression's value when the template is one expression
    // alone. Without `amountText` an amount alone goes to `value` only and its text stays empty.
    std::string Render(ReportScope& scope, DbValue* value = nullptr, bool amountText = true) const;
    bool ReadsVariable(std::string_view name) const;
    bool IsConstant() const;

private:
    struct Part {
        std::string literal;
        std::optional<ReportExpression> expression;
    };
    std::vector<Part> parts_;
};

}  // namespace pm::report
