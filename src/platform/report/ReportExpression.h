#pragma once
#include <memory>
#include <string>
#include <string_view>

#include "platform/db/DbValue.h"

namespace pm::report {

class ReportScope;

// An expression of a template, compiled once and evaluated for every row:
//   Dados.Nome_Colaborador, "Mensagens Empresa".Texto   dataset fields
//   Page, TotalPages, TotalGrupo                          report variables
//   'texto' 12 1234,56 (or 1234.56) true false            literals; decimals are exact (Currency)
//   + - * / = <> < <= > >= and or not ( )                 '+' joins texts when one side is text
//   IIF(c, a, b) Upper Lower Trim Copy(s, início, n) Length FormatNumber(x, casas) FormatDate(d)
//   FormatCompetencia(AAAAMM) Mod(a, b)                   built in; other calls go to the scope
// Names are case-insensitive. Integer arithmetic stays integer; with a decimal operand it is
// Currency arithmetic (* and / rounded half up to four decimals). A syntax error throws Error
// naming the expression; an unknown name throws when evaluated.
class ReportExpression {
public:
    explicit ReportExpression(std::string_view text);
    ~ReportExpression();
    ReportExpression(ReportExpression&&) noexcept;
    ReportExpression& operator=(ReportExpression&&) noexcept;

    const std::string& Text() const { return text_; }
    DbValue Evaluate(ReportScope& scope) const;
    bool EvaluateCondition(ReportScope& scope) const;
    // The names of variables it reads (upper case), so the engine knows which texts wait for TotalPages.
    bool ReadsVariable(std::string_view name) const;

    struct Node;

private:
    std::string text_;
    std::unique_ptr<Node> root_;
};

// How the engine shows a value: money "1.234,56", dates "31/01/2026", integers plain, null empty.
std::string DisplayText(const DbValue& value);
// A value read as a condition: flags as they are, numbers when not zero, texts when "TRUE".
bool IsTrue(const DbValue& value);

}  // namespace pm::report
