/*
 * Converts between typed text, lists of codes, ranges and an SQL condition. Le keeps the ranges in
 * the order typed, overlaps included, while De sorts and joins them; Contem, Texto and Condicao
 * take them as they stand. Equality compares ranges, so "1;2" read by Le differs from De of 1 and
 * 2, which holds the single range 1-2.
 */
#include "platform/vekcontrols/TSelecaoCodigos.h"

#include <algorithm>
#include <charconv>

#include "platform/core/Texts.h"

namespace pm {
namespace {

constexpr int64_t kMaiorCodigo = 999999999;  // nine digits, as the code edits take

std::optional<int64_t> Codigo(std::string_view texto) {
    texto = Trim(texto);
    int64_t valor = 0;
    const auto [fim, erro] = std::from_chars(texto.data(), texto.data() + texto.size(), valor);
    if (texto.empty() || erro != std::errc() || fim != texto.data() + texto.size() || valor < 0 || valor > kMaiorCodigo)
        return std::nullopt;
    return valor;
}

}  // namespace

std::optional<TSelecaoCodigos> TSelecaoCodigos::Le(std::string_view texto) {
    TSelecaoCodigos selecao;
    if (Trim(texto).empty()) return selecao;
    // The "<=" allows one more turn after a closing ";": in "1;3;" the last part starts at 4, the
    // text's size, is empty and ends the loop. An empty part elsewhere, as in "1;;3", refuses the
    // whole text.
    for (size_t inicio = 0; inicio <= texto.size();) {
        const size_t fim = std::min(texto.find(';', inicio), texto.size());
        const std::string_view parte = texto.substr(inicio, fim - inicio);
        inicio = fim + 1;
        if (Trim(parte).empty()) {
            if (fim == texto.size()) break;  // a closing ";"
            return std::nullopt;
        }
        // Splits at the first "-" only; in "1-2-3" the second half is "2-3", which Codigo refuses.
        const size_t traco = parte.find('-');
        const auto de = Codigo(parte.substr(0, traco));
        const auto ate = traco == std::string_view::npos ? de : Codigo(parte.substr(traco + 1));
        if (!de || !ate || *ate < *de) return std::nullopt;
        selecao.faixas.push_back({*de, *ate});
    }
    return selecao;
}

TSelecaoCodigos TSelecaoCodigos::De(std::vector<int64_t> codigos) {
    std::sort(codigos.begin(), codigos.end());
    codigos.erase(std::unique(codigos.begin(), codigos.end()), codigos.end());
    TSelecaoCodigos selecao;
    // Relies on the sorted, unique codes, since only the last range is looked at: 7, 5, 6, 5, 9
    // become 5, 6, 7, 9 and then 5-7 and 9.
    for (int64_t c : codigos) {
        if (!selecao.faixas.empty() && selecao.faixas.back().ate + 1 == c)
            selecao.faixas.back().ate = c;
        else
            selecao.faixas.push_back({c, c});
    }
    return selecao;
}

bool TSelecaoCodigos::Contem(int64_t codigo) const {
    return std::any_of(faixas.begin(), faixas.end(), [codigo](const Faixa& f) { return f.de <= codigo && codigo <= f.ate; });
}

std::string TSelecaoCodigos::Texto() const {
    std::string texto;
    for (const Faixa& f : faixas) {
        if (!texto.empty()) texto += ";";
        texto += std::to_string(f.de);
        if (f.ate != f.de) texto += "-" + std::to_string(f.ate);
    }
    return texto;
}

SqlCommand TSelecaoCodigos::Condicao(std::string_view coluna) const {
    SqlCommand c;
    if (faixas.empty()) return c;
    const std::string col(coluna);
    c.sql = "(";
    // For "1;5-8" the result is "(COL = ? or COL between ? and ?)" with 1, 5 and 8, bound in the
    // order of their marks. The outer brackets keep the "or" from mixing with conditions joined
    // around it.
    for (const Faixa& f : faixas) {
        if (c.sql.size() > 1) c.sql += " or ";
        if (f.de == f.ate) {
            c.sql += col + " = ?";
            c.params.emplace_back(f.de);
        } else {
            c.sql += col + " between ? and ?";
            c.params.emplace_back(f.de);
            c.params.emplace_back(f.ate);
        }
    }
    c.sql += ")";
    return c;
}

}  // namespace pm
