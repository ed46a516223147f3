/*
 * Cuts a script into statements in one pass from left to right. Splitter's Run looks at the
 * character at at_ and hands comments, quoted texts and quoted names to skippers that step over
 * them whole, so a terminator inside them is not tested. The remaining characters go by one at a
 * time, Begin marking where a statement starts and Advance where it ends so far. EndStatement then
 * either stores the text with its starting line or, for SET TERM, changes the terminator that Run
 * compares with from there on.
 */
#include "platform/db/SqlScript.h"

#include <cctype>

#include "platform/core/Error.h"

namespace pm {

namespace {

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v'; }

bool IsIdentifierChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '$'; }

bool StartsWithNoCase(std::string_view text, size_t at, std::string_view prefix) {
    // Needs at <= text.size(): the subtraction is unsigned and would otherwise wrap around to a
    // huge length.
    if (text.size() - at < prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i)
        if (std::toupper(static_cast<unsigned char>(text[at + i])) != std::toupper(static_cast<unsigned char>(prefix[i])))
            return false;
    return true;
}

std::string_view Trimmed(std::string_view text) {
    while (!text.empty() && IsSpace(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsSpace(text.back())) text.remove_suffix(1);
    return text;
}

// The new terminator when the statement is "SET TERM <t>", else empty.
std::string SetTermArgument(std::string_view statement) {
    statement = Trimmed(statement);
    if (!StartsWithNoCase(statement, 0, "SET")) return {};
    size_t at = 3;
    // A blank must follow, so that a word such as SETTER is not taken for SET.
    if (at >= statement.size() || !IsSpace(statement[at])) return {};
    while (at < statement.size() && IsSpace(statement[at])) ++at;
    if (!StartsWithNoCase(statement, at, "TERM")) return {};
    at += 4;
    if (at >= statement.size() || !IsSpace(statement[at])) return {};
    std::string_view argument = Trimmed(statement.substr(at));
    // "SET TERM ^" gives "^". With a blank inside the argument the text stays an ordinary
    // statement. The terminator must not become empty, since an empty prefix would match at every
    // position.
    if (argument.empty() || argument.find_first_of(" \t\r\n") != std::string_view::npos) return {};
    return std::string(argument);
}

class Splitter {
public:
    explicit Splitter(std::string_view script) : script_(script) {}

    std::vector<ScriptStatement> Run() {
        while (at_ < script_.size()) {
            char c = script_[at_];
            if (c == '-' && Peek(1) == '-') {
                SkipLineComment();
            } else if (c == '/' && Peek(1) == '*') {
                SkipBlockComment();
            } else if (StartsWithNoCase(script_, at_, terminator_)) {
                EndStatement();
                at_ += terminator_.size();
            } else if (IsSpace(c)) {
                Advance();
            } else {
                // Only what is neither blank, comment nor terminator opens a statement, so a
                // repeated ";" yields nothing.
                Begin();
                if (c == '\'' || c == '"')
                    SkipQuoted(c);
                else if ((c == 'q' || c == 'Q') && Peek(1) == '\'' && (at_ == 0 || !IsIdentifierChar(script_[at_ - 1])))
                    SkipQString();
                else
                    Advance();
            }
        }
        end_ = at_;
        EndStatement();
        return std::move(statements_);
    }

private:
    char Peek(size_t ahead) const { return at_ + ahead < script_.size() ? script_[at_ + ahead] : '\0'; }

    // Counts the line break it steps over and moves end_ along. The comment skippers leave end_
    // alone, so a comment right before a terminator stays out of the statement's text.
    void Advance() {
        if (script_[at_] == '\n') ++line_;
        ++at_;
        end_ = at_;
    }

    void Begin() {
        if (start_ == std::string_view::npos) {
            start_ = at_;
            startLine_ = line_;
        }
    }

    // Stops at the line break without taking it; Run then passes it through Advance, which counts
    // it.
    void SkipLineComment() {
        while (at_ < script_.size() && script_[at_] != '\n') ++at_;
    }

    void SkipBlockComment() {
        int opened = line_;
        at_ += 2;
        while (at_ < script_.size() && !(script_[at_] == '*' && Peek(1) == '/')) {
            if (script_[at_] == '\n') ++line_;
            ++at_;
        }
        if (at_ >= script_.size()) throw Error("comentário /* aberto na linha " + std::to_string(opened) + " não foi fechado");
        at_ += 2;
    }

    // '...' and "..." with the quote doubled inside.
    void SkipQuoted(char quote) {
        int opened = line_;
        Advance();
        for (;;) {
            if (at_ >= script_.size())
                throw Error(std::string(quote == '\'' ? "texto" : "nome entre aspas") + " aberto na linha " +
                            std::to_string(opened) + " não foi fechado");
            if (script_[at_] == quote) {
                Advance();
                // In 'it''s' the second and third quotes are passed as a pair, and the fourth ends
                // the text.
                if (at_ < script_.size() && script_[at_] == quote) {
                    Advance();
                    continue;
                }
                return;
            }
            Advance();
        }
    }

    // q'<d>...<d>' where a bracket closes with its partner.
    void SkipQString() {
        int opened = line_;
        Advance();
        Advance();
        if (at_ >= script_.size()) throw Error("texto q' aberto na linha " + std::to_string(opened) + " não foi fechado");
        char open = script_[at_];
        // For q'{it's}' the closing character is }, and only } followed by a quote ends the text,
        // so the quote in "it's" is passed over. A delimiter such as ! closes with itself.
        char close = open == '(' ? ')' : open == '[' ? ']' : open == '{' ? '}' : open == '<' ? '>' : open;
        Advance();
        while (at_ < script_.size() && !(script_[at_] == close && Peek(1) == '\'')) Advance();
        if (at_ >= script_.size()) throw Error("texto q' aberto na linha " + std::to_string(opened) + " não foi fechado");
        Advance();
        Advance();
    }

    void EndStatement() {
        if (start_ != std::string_view::npos) {
            std::string_view text = Trimmed(script_.substr(start_, end_ - start_));
            std::string newTerminator = SetTermArgument(text);
            if (!newTerminator.empty())
                terminator_ = newTerminator;
            else if (!text.empty())
                statements_.push_back({std::string(text), startLine_});
        }
        // Back to no open statement, so that the next Begin records a new start and line.
        start_ = std::string_view::npos;
    }

    std::string_view script_;
    size_t at_ = 0;
    size_t end_ = 0;
    int line_ = 1;
    size_t start_ = std::string_view::npos;
    int startLine_ = 0;
    std::string terminator_ = ";";
    std::vector<ScriptStatement> statements_;
};

}  // namespace

std::vector<ScriptStatement> SplitSqlScript(std::string_view script) { return Splitter(script).Run(); }

}  // namespace pm
