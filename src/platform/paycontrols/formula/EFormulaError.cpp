#include "platform/paycontrols/formula/EFormulaError.h"

#include <fmt/format.h>

#include "platform/core/Texts.h"
#include "platform/paycontrols/formula/TNo.h"

namespace pm {

namespace {

// Characters of the text shown on each side of the position when the whole text is too long for
// one line of the inconsistency list.
constexpr size_t kTrechoLado = 40;

bool Continuacao(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// Byte where character `indice` (from 0) starts; the size when the text is shorter.
size_t OffsetDoCaractere(std::string_view texto, size_t indice) {
    size_t offset = 0;
    for (; offset < texto.size() && indice > 0; --indice)
        do ++offset;
        while (offset < texto.size() && Continuacao(texto[offset]));
    return offset;
}

// The text around character `posicao` (from 1) on one line: line breaks, tabs and other control
// characters as blanks, and "..." where the text goes on.
std::string Trecho(std::string_view texto, size_t posicao) {
    const size_t total = Utf8Length(texto);
    size_t primeiro = 0;
    size_t fim = total;
    if (total > 2 * kTrechoLado) {
        primeiro = posicao > kTrechoLado ? posicao - 1 - kTrechoLado : 0;
        fim = std::min(total, primeiro + 2 * kTrechoLado);
        primeiro = fim - 2 * kTrechoLado;
    }
    const size_t inicio = OffsetDoCaractere(texto, primeiro);
    std::string trecho(texto.substr(inicio, OffsetDoCaractere(texto, fim) - inicio));
    for (char& c : trecho)
        if (static_cast<unsigned char>(c) < 0x20) c = ' ';
    return (primeiro > 0 ? "..." : "") + trecho + (fim < total ? "..." : "");
}

std::string Mensagem(const TOrigemFormula& origem, std::string_view texto, const std::string& detalhe, size_t posicao) {
    if (posicao == 0) return fmt::format("{}: {}", origem.Descricao(), detalhe);
    return fmt::format("{}: {} na posição {}: {}", origem.Descricao(), detalhe, posicao, Trecho(texto, posicao));
}

}  // namespace

EFormulaError::EFormulaError(TOrigemFormula origem, std::string_view texto, std::string detalhe, size_t posicao)
    : Error(Mensagem(origem, texto, detalhe, posicao)), origem_(std::move(origem)), detalhe_(std::move(detalhe)), posicao_(posicao) {}

namespace formula {

void FalhaNaFormula(const TOrigemFormula& origem, std::string_view texto, size_t offset, std::string detalhe) {
    throw EFormulaError(origem, texto, std::move(detalhe), Utf8Length(texto.substr(0, offset)) + 1);
}

}  // namespace formula

}  // namespace pm
