/*
 * Turns the text of a report expression into a tree and computes its value against a ReportScope.
 * Construction runs a recursive descent parser over the text once; each later evaluation only
 * walks the tree, asking the scope for variables, datasets and functions. Syntax errors therefore
 * surface at construction, while unknown names, wrong argument counts and overflow surface during
 * evaluation. After parsing the tree changes only in the field bindings that evaluation caches in
 * its nodes. Joining, the text functions and conditions rely on the same two conversions,
 * DisplayText and IsTrue, that are offered to callers.
 */
#include "platform/report/ReportExpression.h"

#include <cctype>
#include <vector>

#include <fmt/format.h>

#include "platform/core/DecimalText.h"
#include "platform/core/Error.h"
#include "platform/core/TDateTime_VEK.h"
#include "platform/core/TReferencia_VEK.h"
#include "platform/core/Texts.h"
#include "platform/report/ReportDataset.h"
#include "platform/report/ReportScope.h"

namespace pm::report {

// One struct serves all node types, and the type decides which members mean something. A Binary
// node keeps its operator in name and its left and right operands in args[0] and args[1]; a Call
// keeps its arguments in written order.
struct ReportExpression::Node {
    enum class Type { Literal, Field, Variable, Call, Unary, Binary, And, Or, Not };
    Type type = Type::Literal;
    DbValue literal;
    std::string name;     // upper case: variable, function, operator; dataset of a field
    std::string field;    // field of a dataset
    std::vector<std::unique_ptr<Node>> args;

    // a field resolves once per scope: the dataset object and the field's position
    mutable ReportScope* boundScope = nullptr;
    // Meaningful only while boundScope is the scope being evaluated. Evaluation is const yet
    // writes these members, so one expression must not be evaluated by two threads at the same
    // time.
    mutable ReportDataset* dataset = nullptr;
    mutable int fieldIndex = -1;
};

namespace {

using Node = ReportExpression::Node;
using NodePtr = std::unique_ptr<Node>;

// One method per precedence level, loosest first: or, and, not, comparison, sum, product, unary
// minus, primary. Each level calls the next tighter one for its operands, so a new operator
// belongs at the level that matches its binding. The text is only viewed, but the nodes own copies
// of their names and literals, so the tree outlives the parser.
class Parser {
public:
    explicit Parser(std::string_view text) : text_(text) {}

    NodePtr Parse() {
        auto node = ParseOr();
        SkipBlanks();
        // Every level stops quietly at what it does not understand; this check turns such
        // leftovers into an error, so "1 2" fails instead of reading as 1.
        if (pos_ < text_.size()) Fail("texto inesperado");
        return node;
    }

private:
    // The position counts bytes from 1, so an accented letter in UTF-8 before the error counts as
    // two.
    [[noreturn]] void Fail(std::string_view what) const {
        throw Error(fmt::format("Expressão inválida \"{}\": {} na posição {}.", text_, what, pos_ + 1));
    }
    void SkipBlanks() {
        while (pos_ < text_.size() && std::isspace(static_cast<unsigned char>(text_[pos_]))) ++pos_;
    }
    // Blanks are skipped even when the token does not match, which lets them stand between any two
    // tokens. pos_ never passes the end of the text, as substr would throw there.
    bool Peek(std::string_view token) {
        SkipBlanks();
        return text_.substr(pos_, token.size()) == token;
    }
    bool Accept(std::string_view token) {
        if (!Peek(token)) return false;
        pos_ += token.size();
        return true;
    }
    // Bytes with the high bit set belong to UTF-8 letters, so a name such as Competência needs no
    // quotes.
    static bool IsNameChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || (c & 0x80); }
    // a keyword is a whole word: "order" does not start with "or"
    bool AcceptWord(std::string_view word) {
        SkipBlanks();
        if (text_.size() - pos_ < word.size()) return false;
        if (ToUpper(text_.substr(pos_, word.size())) != word) return false;
        if (pos_ + word.size() < text_.size() && IsNameChar(text_[pos_ + word.size()])) return false;
        pos_ += word.size();
        return true;
    }
    static NodePtr Make(Node::Type type, std::string name = {}) {
        auto node = std::make_unique<Node>();
        node->type = type;
        node->name = std::move(name);
        return node;
    }

    // left-associative chains of "or" over "and" over the rest
    NodePtr ParseOr() { return ParseChain("OR", Node::Type::Or, &Parser::ParseAnd); }
    NodePtr ParseAnd() { return ParseChain("AND", Node::Type::And, &Parser::ParseNot); }
    // Each further operand wraps the tree built so far as its left child: "a or b or c" becomes (a
    // or b) or c. As the operands of "or" are whole "and" chains, "a or b and c" reads as a or (b
    // and c).
    NodePtr ParseChain(std::string_view word, Node::Type type, NodePtr (Parser::*operand)()) {
        auto left = (this->*operand)();
        while (AcceptWord(word)) {
            auto node = Make(type);
            node->args.push_back(std::move(left));
            node->args.push_back((this->*operand)());
            left = std::move(node);
        }
        return left;
    }
    // Binds looser than a comparison: "not a = b" means not (a = b). The recursion accepts
    // repeated words, as in "not not a".
    NodePtr ParseNot() {
        if (AcceptWord("NOT")) {
            auto node = Make(Node::Type::Not);
            node->args.push_back(ParseNot());
            return node;
        }
        return ParseComparison();
    }
    NodePtr ParseComparison() {
        auto left = ParseSum();
        // The two-character operators must come first: with "<" tried before "<=", the "=" would
        // be left over and the right operand would fail to parse. Only one comparison is taken per
        // level, so "a = b = c" is a syntax error unless parentheses split it.
        for (std::string_view op : {"<=", ">=", "<>", "=", "<", ">"}) {
            if (Accept(op)) {
                auto node = Make(Node::Type::Binary, std::string(op));
                node->args.push_back(std::move(left));
                node->args.push_back(ParseSum());
                return node;
            }
        }
        return left;
    }
    NodePtr ParseSum() { return ParseOperators('+', '-', &Parser::ParseProduct); }
    NodePtr ParseProduct() { return ParseOperators('*', '/', &Parser::ParseUnary); }
    // Grouping to the left matters for minus and division: "10 - 4 - 3" is (10 - 4) - 3 = 3, where
    // grouping to the right would give 9.
    NodePtr ParseOperators(char first, char second, NodePtr (Parser::*operand)()) {
        auto left = (this->*operand)();
        for (;;) {
            SkipBlanks();
            if (pos_ >= text_.size() || (text_[pos_] != first && text_[pos_] != second)) return left;
            auto node = Make(Node::Type::Binary, std::string(1, text_[pos_++]));
            node->args.push_back(std::move(left));
            node->args.push_back((this->*operand)());
            left = std::move(node);
        }
    }
    // Tighter than the products, so "-a * b" is (-a) * b, and the recursion lets "2 * -3" and
    // "--5" parse.
    NodePtr ParseUnary() {
        if (Accept("-")) {
            auto node = Make(Node::Type::Unary, "-");
            node->args.push_back(ParseUnary());
            return node;
        }
        return ParsePrimary();
    }
    // Reads a quoted name as it stands, blanks included, up to the next double quote, or else a
    // run of name characters. Upper-casing is left to the caller, because dataset and field names
    // go to the lookups as written.
    std::string ParseName() {
        SkipBlanks();
        if (Accept("\"")) {
            const auto end = text_.find('"', pos_);
            if (end == std::string_view::npos) Fail("nome sem aspas de fechamento");
            std::string name(text_.substr(pos_, end - pos_));
            pos_ = end + 1;
            return name;
        }
        const size_t start = pos_;
        while (pos_ < text_.size() && IsNameChar(text_[pos_])) ++pos_;
        if (start == pos_) Fail("nome esperado");
        return std::string(text_.substr(start, pos_ - start));
    }
    NodePtr ParsePrimary() {
        SkipBlanks();
        if (pos_ >= text_.size()) Fail("fim inesperado");
        const char c = text_[pos_];
        if (Accept("(")) {
            auto node = ParseOr();
            if (!Accept(")")) Fail("')' esperado");
            return node;
        }
        if (c == '\'') return ParseString();
        if (std::isdigit(static_cast<unsigned char>(c))) return ParseNumber();
        // Remembered before ParseName drops the quotes: a quoted "true" is a name, not a literal,
        // and a quoted name is never taken as a function call.
        const bool quoted = c == '"';
        std::string name = ParseName();
        if (!quoted && (ToUpper(name) == "TRUE" || ToUpper(name) == "FALSE")) {
            auto node = Make(Node::Type::Literal);
            node->literal = DbValue(ToUpper(name) == "TRUE");
            return node;
        }
        // The dot decides before the parenthesis does: with one, the name is a dataset and a
        // second name, quoted or not, must follow.
        if (Accept(".")) {
            auto node = Make(Node::Type::Field, std::move(name));
            node->field = ParseName();
            return node;
        }
        if (!quoted && Accept("(")) {
            auto node = Make(Node::Type::Call, ToUpper(name));
            if (!Accept(")")) {
                // Arguments are whole expressions separated by ";" or ",", even mixed. A separator
                // must be followed by another argument, so "F(a;)" fails.
                do node->args.push_back(ParseOr());
                while (Accept(";") || Accept(","));
                if (!Accept(")")) Fail("')' esperado");
            }
            return node;
        }
        return Make(Node::Type::Variable, ToUpper(name));
    }
    // Starts on the opening quote. Two quotes in a row stand for one inside the text: 'D''Oeste'
    // gives D'Oeste.
    NodePtr ParseString() {
        ++pos_;
        std::string value;
        for (;;) {
            if (pos_ >= text_.size()) Fail("texto sem aspas de fechamento");
            if (text_[pos_] == '\'') {
                if (pos_ + 1 < text_.size() && text_[pos_ + 1] == '\'') {
                    value += '\'';
                    pos_ += 2;
                    continue;
                }
                ++pos_;
                break;
            }
            value += text_[pos_++];
        }
        auto node = Make(Node::Type::Literal);
        node->literal = DbValue(std::move(value));
        return node;
    }
    // No thousands separator is understood: "1.234" is one and 234 thousandths. Because a comma
    // touching digits on both sides is a decimal comma, two whole numbers as arguments need a
    // blank or a semicolon: "Copy(x, 1, 2)" or "Copy(x;1;2)", not "Copy(x,1,2)".
    NodePtr ParseNumber() {
        const size_t start = pos_;
        while (pos_ < text_.size() && std::isdigit(static_cast<unsigned char>(text_[pos_]))) ++pos_;
        auto node = Make(Node::Type::Literal);
        // a decimal point or comma followed by a digit makes an exact decimal; a comma alone separates arguments
        if (pos_ + 1 < text_.size() && (text_[pos_] == '.' || text_[pos_] == ',') &&
            std::isdigit(static_cast<unsigned char>(text_[pos_ + 1]))) {
            ++pos_;
            while (pos_ < text_.size() && std::isdigit(static_cast<unsigned char>(text_[pos_]))) ++pos_;
            std::string digits(text_.substr(start, pos_ - start));
            // Both spellings reach Currency::Parse with a comma: 1234.56 is passed on as
            // "1234,56".
            for (char& d : digits)
                if (d == '.') d = ',';
            node->literal = DbValue(Currency::Parse(digits));
        } else {
            node->literal = DbValue(std::stoll(std::string(text_.substr(start, pos_ - start))));
        }
        return node;
    }

    std::string_view text_;
    size_t pos_ = 0;
};

// Null counts as a number, so arithmetic on a field of an empty detail does not raise the "não é
// numérica" error.
bool IsNumeric(const DbValue& v) {
    const auto k = v.GetKind();
    return k == DbValue::Kind::Integer || k == DbValue::Kind::Currency || k == DbValue::Kind::Decimal ||
           k == DbValue::Kind::Null;
}

// Text wins over numbers for "+", and as sums group to the left the order shows: 1 + 2 + 'a' gives
// "3a", but 'a' + 1 + 2 gives "a12".
DbValue Arithmetic(const std::string& op, const DbValue& a, const DbValue& b) {
    if (op == "+" && (a.GetKind() == DbValue::Kind::Text || b.GetKind() == DbValue::Kind::Text))
        return DbValue(DisplayText(a) + DisplayText(b));
    if (!IsNumeric(a) || !IsNumeric(b))
        throw Error(fmt::format("Operação {} entre \"{}\" e \"{}\" não é numérica.", op, DisplayText(a), DisplayText(b)));
    // Division never takes the integer path: 7 / 2 must give 3,5 and not 3.
    const bool integers = (a.GetKind() == DbValue::Kind::Integer || a.IsNull()) &&
                          (b.GetKind() == DbValue::Kind::Integer || b.IsNull()) && op != "/";
    if (integers) {
        const int64_t x = a.AsInt64(), y = b.AsInt64();
        int64_t r = 0;
        // Signed overflow is undefined in C++, so the compiler builtins do the operation and
        // report whether the result fits in 64 bits.
        const bool overflow = op == "+"   ? __builtin_add_overflow(x, y, &r)
                              : op == "-" ? __builtin_sub_overflow(x, y, &r)
                                          : __builtin_mul_overflow(x, y, &r);
        if (overflow) throw Error(fmt::format("Estouro em {} {} {}.", x, op, y));
        return DbValue(r);
    }
    const Currency x = a.AsCurrency(), y = b.AsCurrency();
    if (op == "+") return DbValue(x + y);
    if (op == "-") return DbValue(x - y);
    if (op == "*") return DbValue(x.MultipliedBy(y, 4, RoundingRule::HalfUp));
    return DbValue(x.DividedBy(y, 4, RoundingRule::HalfUp));
}

// Clears known when no name matches, which lets the caller tell an unknown function from one whose
// result is null. Names are compared in upper case, as the parser stores those of calls.
DbValue Builtin(const std::string& name, const std::vector<DbValue>& args, bool& known) {
    known = true;
    auto need = [&](size_t n) {
        if (args.size() != n)
            throw Error(fmt::format("A função {} recebe {} argumento(s), não {}.", name, n, args.size()));
    };
    // The comma operator runs need before the value is built, so args[0] is not read until the
    // count is checked.
    if (name == "UPPER") return need(1), DbValue(ToUpper(DisplayText(args[0])));
    if (name == "LOWER") return need(1), DbValue(ToLower(DisplayText(args[0])));
    if (name == "TRIM") return need(1), DbValue(std::string(Trim(DisplayText(args[0]))));
    if (name == "LENGTH") return need(1), DbValue(int64_t(Utf8Length(DisplayText(args[0]))));
    if (name == "COPY") {
        need(3);
        // 1-based start and a length in characters, as the templates count them
        const std::string text = DisplayText(args[0]);
        // A start below 1 becomes 1 without shortening the length: Copy(s, 0, 3) gives the first
        // three characters.
        const int64_t start = std::max<int64_t>(1, args[1].AsInt64()), count = std::max<int64_t>(0, args[2].AsInt64());
        std::string out;
        int64_t index = 0;
        for (size_t i = 0; i < text.size();) {
            size_t len = 1;
            const auto c = static_cast<unsigned char>(text[i]);
            // The lead byte tells how many bytes the UTF-8 character takes, so no character is cut
            // in half: Copy('Ação', 2, 2) gives "çã", four bytes.
            if (c >= 0xF0) len = 4;
            else if (c >= 0xE0) len = 3;
            else if (c >= 0xC0) len = 2;
            ++index;
            if (index >= start && index < start + count) out.append(text, i, len);
            i += len;
        }
        return DbValue(out);
    }
    if (name == "FORMATNUMBER") {
        need(2);
        const int decimals = int(args[1].AsInt64());
        // A Decimal carries its own scale and is formatted from its raw value, without passing
        // through Currency; other kinds are converted to Currency, whose raw value has four
        // decimals.
        if (args[0].GetKind() == DbValue::Kind::Decimal) {
            const auto d = args[0].AsDecimal();
            return DbValue(FormatDecimal(d.raw, -d.scale, decimals));
        }
        return DbValue(FormatDecimal(args[0].AsCurrency().Raw(), 4, decimals));
    }
    if (name == "MOD") {
        need(2);
        const int64_t divisor = args[1].AsInt64();
        if (divisor == 0) throw Error("Divisão por zero em Mod.");
        // The remainder takes the sign of the dividend: Mod(-7, 2) is -1, so an odd test that may
        // see negatives should compare with 0, not with 1.
        return DbValue(args[0].AsInt64() % divisor);
    }
    if (name == "FORMATDATE") return need(1), DbValue(args[0].IsNull() ? std::string() : args[0].AsDate().GetParseToStr(FmtDate));
    if (name == "FORMATCOMPETENCIA") {
        need(1);
        const int64_t key = args[0].AsInt64();
        return DbValue(key == 0 ? std::string() : TReferencia_VEK::KeyText(key));
    }
    known = false;
    return {};
}

DbValue Eval(const Node& node, ReportScope& scope);

// Looks up the dataset and the field on the first evaluation under a scope and reuses them for the
// following rows. The scope must therefore keep the same dataset object and field positions while
// its expressions are in use.
DbValue EvalField(const Node& node, ReportScope& scope) {
    if (node.boundScope != &scope) {
        node.dataset = scope.FindDataset(node.name);
        if (!node.dataset) throw Error(fmt::format("Conjunto de dados {} não encontrado no relatório.", node.name));
        node.fieldIndex = node.dataset->RequireField(node.field);
        // Set last, so that when a lookup throws the node is not marked as bound to this scope and
        // the next evaluation looks again.
        node.boundScope = &scope;
    }
    // a field of a dataset past its end (an empty detail) reads as null
    if (node.dataset->Eof()) return {};
    return node.dataset->Value(node.fieldIndex);
}

DbValue Eval(const Node& node, ReportScope& scope) {
    switch (node.type) {
        case Node::Type::Literal: return node.literal;
        case Node::Type::Field: return EvalField(node, scope);
        case Node::Type::Variable: {
            if (auto value = scope.Variable(node.name)) return *value;
            // a function of the report that takes no argument is called by its bare name, as the
            // report scripts write it ("[RetornaNumeroPagina]")
            if (auto value = scope.Call(node.name, {})) return *value;
            throw Error(fmt::format("Variável {} não definida no relatório.", node.name));
        }
        case Node::Type::Not: return DbValue(!IsTrue(Eval(*node.args[0], scope)));
        // The C++ operators stop at the first operand that decides, here and in "or": the second
        // is then not evaluated, and an unknown name in it does not throw.
        case Node::Type::And: return DbValue(IsTrue(Eval(*node.args[0], scope)) && IsTrue(Eval(*node.args[1], scope)));
        case Node::Type::Or: return DbValue(IsTrue(Eval(*node.args[0], scope)) || IsTrue(Eval(*node.args[1], scope)));
        case Node::Type::Unary: {
            const DbValue v = Eval(*node.args[0], scope);
            // Integers stay integers under the minus sign; other kinds are negated as Currency.
            if (v.GetKind() == DbValue::Kind::Integer) return DbValue(-v.AsInt64());
            return DbValue(-v.AsCurrency());
        }
        case Node::Type::Binary: {
            const DbValue a = Eval(*node.args[0], scope), b = Eval(*node.args[1], scope);
            const auto& op = node.name;
            if (op == "+" || op == "-" || op == "*" || op == "/") return Arithmetic(op, a, b);
            // The sign of the result orders a against b, and all six comparisons derive from it.
            // The last return is ">=", the only operator left of those the parser produces.
            const int order = CompareReportValues(a, b);
            if (op == "=") return DbValue(order == 0);
            if (op == "<>") return DbValue(order != 0);
            if (op == "<") return DbValue(order < 0);
            if (op == "<=") return DbValue(order <= 0);
            if (op == ">") return DbValue(order > 0);
            return DbValue(order >= 0);
        }
        case Node::Type::Call: {
            // Handled before the arguments are evaluated, so only the chosen branch runs: IIF(b =
            // 0, 0, a / b) does not divide when b is 0. It also means the scope cannot replace
            // IIF.
            if (node.name == "IIF") {
                if (node.args.size() != 3) throw Error("A função IIF recebe 3 argumentos.");
                return Eval(*node.args[IsTrue(Eval(*node.args[0], scope)) ? 1 : 2], scope);
            }
            std::vector<DbValue> args;
            args.reserve(node.args.size());
            for (const auto& arg : node.args) args.push_back(Eval(*arg, scope));
            // the caller's functions come first: a screen may answer a name the engine also knows
            if (auto value = scope.Call(node.name, args)) return *value;
            bool known = false;
            DbValue value = Builtin(node.name, args, known);
            if (!known) throw Error(fmt::format("Função {} não registrada no relatório.", node.name));
            return value;
        }
    }
    return {};
}

// Searches the whole tree, including IIF branches that a given row would not take. A function
// called by its bare name is a Variable node too and matches; a call with parentheses matches only
// through its arguments.
bool Reads(const Node& node, std::string_view name) {
    if (node.type == Node::Type::Variable && node.name == name) return true;
    for (const auto& arg : node.args)
        if (Reads(*arg, name)) return true;
    return false;
}

}  // namespace

// The view passed in has to live only during construction, as text_ and the nodes keep copies.
ReportExpression::ReportExpression(std::string_view text) : text_(text), root_(Parser(text).Parse()) {}
// The destructor and the moves are defined here because unique_ptr needs the complete Node to
// delete it, and the header only declares it. A moved-from expression has no tree and must not be
// evaluated.
ReportExpression::~ReportExpression() = default;
ReportExpression::ReportExpression(ReportExpression&&) noexcept = default;
ReportExpression& ReportExpression::operator=(ReportExpression&&) noexcept = default;

DbValue ReportExpression::Evaluate(ReportScope& scope) const { return Eval(*root_, scope); }
bool ReportExpression::EvaluateCondition(ReportScope& scope) const { return IsTrue(Evaluate(scope)); }
// Stored variable names are upper case, so the name asked for is raised as well and callers may
// pass any case.
bool ReportExpression::ReadsVariable(std::string_view name) const { return Reads(*root_, ToUpper(name)); }

// Amounts show two decimals even when they hold four, and joining them to a text uses this form;
// FormatNumber is the way to show another count.
std::string DisplayText(const DbValue& value) {
    switch (value.GetKind()) {
        case DbValue::Kind::Null: return {};
        case DbValue::Kind::Currency: return value.AsCurrency().ToString(2);
        case DbValue::Kind::Decimal: {
            const auto d = value.AsDecimal();
            return FormatDecimal(d.raw, -d.scale, 2);
        }
        case DbValue::Kind::Integer: return std::to_string(value.AsInt64());
        default: return value.AsString();
    }
}

bool IsTrue(const DbValue& value) {
    switch (value.GetKind()) {
        // A field of an empty detail reads as null, so a condition on it alone is false and its
        // "not" is true.
        case DbValue::Kind::Null: return false;
        case DbValue::Kind::Flag: return value.AsFlag();
        case DbValue::Kind::Integer: return value.AsInt64() != 0;
        case DbValue::Kind::Currency: return !value.AsCurrency().IsZero();
        // Only the word itself counts, in any case: texts such as '1' or 'Sim' are false.
        case DbValue::Kind::Text: return ToUpper(value.AsString()) == "TRUE";
        default: return true;
    }
}

}  // namespace pm::report
