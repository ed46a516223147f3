/*
 * Parses a small selection filter, either "COLUMN = n" or "COLUMN IN (n, n, ...)", into a column
 * name and a list of codes. A reader walks once over the text, skipping spaces before each token,
 * and the parser accepts the column only if the caller listed it. Blank text means no filter;
 * anything else that doesn't fit the form throws.
 */
#include "platform/paycontrols/calculo/FiltroCodigos.h"

#include <cctype>
#include <charconv>

#include "platform/core/Error.h"

namespace pm {
namespace {

class Leitor {
public:
    explicit Leitor(std::string_view texto) : texto_(texto) {}

    void Espacos() {
        while (pos_ < texto_.size() && std::isspace(static_cast<unsigned char>(texto_[pos_]))) ++pos_;
    }
    bool Fim() {
        Espacos();
        return pos_ == texto_.size();
    }
    // Returns the word in upper case, so "in" matches IN; the caller's column names must therefore
    // be in upper case. Returns an empty string when no word comes next.
    std::string Palavra() {
        Espacos();
        std::string palavra;
        while (pos_ < texto_.size() && (std::isalnum(static_cast<unsigned char>(texto_[pos_])) || texto_[pos_] == '_'))
            palavra += static_cast<char>(std::toupper(static_cast<unsigned char>(texto_[pos_++])));
        return palavra;
    }
    bool Simbolo(char c) {
        Espacos();
        if (pos_ < texto_.size() && texto_[pos_] == c) {
            ++pos_;
            return true;
        }
        return false;
    }
    // A number that is missing or too large for 64 bits gives no value and leaves the position on
    // it.
    std::optional<int64_t> Inteiro() {
        Espacos();
        int64_t valor = 0;
        auto [fim, erro] = std::from_chars(texto_.data() + pos_, texto_.data() + texto_.size(), valor);
        if (erro != std::errc() || fim == texto_.data() + pos_) return std::nullopt;
        pos_ = static_cast<size_t>(fim - texto_.data());
        return valor;
    }

private:
    // A view, not a copy: the text must outlive the reader.
    std::string_view texto_;
    size_t pos_ = 0;
};

}  // namespace

std::optional<TFiltroCodigos> LeFiltroCodigos(std::string_view texto, std::initializer_list<std::string_view> colunas) {
    Leitor leitor(texto);
    if (leitor.Fim()) return std::nullopt;
    auto invalido = [&]() { return Error("Filtro de seleção inválido: \"" + std::string(texto) + "\"."); };
    TFiltroCodigos filtro;
    filtro.coluna = leitor.Palavra();
    bool conhecida = false;
    for (std::string_view c : colunas) conhecida = conhecida || c == filtro.coluna;
    if (!conhecida) throw invalido();
    if (leitor.Simbolo('=')) {
        auto codigo = leitor.Inteiro();
        if (!codigo) throw invalido();
        filtro.codigos.push_back(*codigo);
    } else if (leitor.Palavra() == "IN" && leitor.Simbolo('(')) {
        // "codcol in (3, 5)" gives CODCOL with 3 and 5, if CODCOL is listed. A number is required
        // after the bracket and after each comma, so "()" and "(3,)" are refused.
        do {
            auto codigo = leitor.Inteiro();
            if (!codigo) throw invalido();
            filtro.codigos.push_back(*codigo);
        } while (leitor.Simbolo(','));
        if (!leitor.Simbolo(')')) throw invalido();
    } else {
        throw invalido();
    }
    // Text left after a complete filter, such as a second condition, makes the whole filter
    // invalid instead of being dropped.
    if (!leitor.Fim()) throw invalido();
    return filtro;
}

}  // namespace pm
