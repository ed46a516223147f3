/*
 * Turns values given by field name into the text of one fixed-width record, and cuts single fields
 * back out of such a line. A setter finds the field in the layout table, formats the value to the
 * field's width at once, stores it in valores_ and marks the same index in definidos_. Linha then
 * joins the fields in table order, whatever order they were set in, and takes the text of unset
 * ones from Vazio. Setting a field again replaces its text, and a setter that throws leaves the
 * earlier one in place. The table is held as a span, so it must outlive the object.
 */
#include "platform/core/TLinhaLarguraFixa.h"

#include <fmt/format.h>

#include <algorithm>

#include "platform/core/Error.h"
#include "platform/core/Texts.h"

namespace pm {

namespace {

const char* NomeTipo(TTipoCampoFixo tipo) {
    switch (tipo) {
        case TTipoCampoFixo::Numerico: return "numérico";
        case TTipoCampoFixo::Alfanumerico: return "alfanumérico";
        case TTipoCampoFixo::Valor: return "valor";
        case TTipoCampoFixo::Data: return "data";
        case TTipoCampoFixo::Competencia: return "competência";
        case TTipoCampoFixo::Brancos: return "brancos";
        case TTipoCampoFixo::Zeros: return "zeros";
        case TTipoCampoFixo::Fixo: return "fixo";
    }
    return "?";
}

// Text of a field that no setter touched. Fixo fields get theirs only here, since no setter
// accepts that kind and Brancos refuses it.
std::string Vazio(const TCampoFixo& c) {
    const size_t n = static_cast<size_t>(c.tamanho);
    switch (c.tipo) {
        case TTipoCampoFixo::Numerico:
        case TTipoCampoFixo::Valor:
        case TTipoCampoFixo::Zeros: return c.fixo.empty() ? std::string(n, '0') : PadLeft(c.fixo, n, '0');
        case TTipoCampoFixo::Fixo:
            // The constant must fill its width exactly, because padding or cutting it would hide a
            // mistake in the table. The check runs when Linha is called, not when the object is
            // built.
            if (c.fixo.size() != n) throw Error(fmt::format("campo fixo {}: \"{}\" não tem {} posições", c.nome, c.fixo, n));
            return std::string(c.fixo);
        // Doubled blanks are kept so that the spacing of a default text survives; with no default
        // the padding alone yields a field of blanks.
        default: return TLinhaLarguraFixa::TextoFixo(c.fixo, n, true);
    }
}

}  // namespace

TLinhaLarguraFixa::TLinhaLarguraFixa(std::span<const TCampoFixo> layout)
    : layout_(layout), valores_(layout.size()), definidos_(layout.size(), false) {}

// The kind must match exactly, not just the name: an amount of 15 written through Numero into a
// Valor field would be read as 15 cents. The search stops at the first field of that name, so
// names that are to be set must be unique within a layout.
size_t TLinhaLarguraFixa::Indice(std::string_view campo, TTipoCampoFixo tipo) const {
    for (size_t i = 0; i < layout_.size(); ++i) {
        if (layout_[i].nome != campo) continue;
        if (layout_[i].tipo != tipo)
            throw Error(fmt::format("campo {} é {}, não {}", campo, NomeTipo(layout_[i].tipo), NomeTipo(tipo)));
        return i;
    }
    throw Error(fmt::format("campo {} não existe no registro", campo));
}

TLinhaLarguraFixa& TLinhaLarguraFixa::Texto(std::string_view campo, std::string_view texto) {
    const size_t i = Indice(campo, TTipoCampoFixo::Alfanumerico);
    valores_[i] = TextoFixo(texto, static_cast<size_t>(layout_[i].tamanho));
    definidos_[i] = true;
    return *this;
}

TLinhaLarguraFixa& TLinhaLarguraFixa::Numero(std::string_view campo, int64_t numero) {
    const size_t i = Indice(campo, TTipoCampoFixo::Numerico);
    valores_[i] = NumeroFixo(numero, static_cast<size_t>(layout_[i].tamanho), campo);
    definidos_[i] = true;
    return *this;
}

TLinhaLarguraFixa& TLinhaLarguraFixa::Digitos(std::string_view campo, std::string_view texto) {
    const size_t i = Indice(campo, TTipoCampoFixo::Numerico);
    const std::string digitos = OnlyDigits(texto);
    const size_t n = static_cast<size_t>(layout_[i].tamanho);
    // PadLeft returns a longer text whole, so without this check the extra digits would push every
    // later field to the right. Leading zeros survive, as the text never becomes a number:
    // "012.345" in 8 positions gives "00012345".
    if (digitos.size() > n) throw Error(fmt::format("campo {}: \"{}\" tem mais de {} dígitos", campo, texto, n));
    valores_[i] = PadLeft(digitos, n, '0');
    definidos_[i] = true;
    return *this;
}

TLinhaLarguraFixa& TLinhaLarguraFixa::Valor(std::string_view campo, Currency valor) {
    const size_t i = Indice(campo, TTipoCampoFixo::Valor);
    valores_[i] = ValorFixo(valor, static_cast<size_t>(layout_[i].tamanho), campo);
    definidos_[i] = true;
    return *this;
}

TLinhaLarguraFixa& TLinhaLarguraFixa::Data(std::string_view campo, TDateTime_VEK data) {
    const size_t i = Indice(campo, TTipoCampoFixo::Data);
    const size_t n = static_cast<size_t>(layout_[i].tamanho);
    if (n != 8) throw Error(fmt::format("campo de data {} deve ter 8 posições", campo));
    // 5 March 2024 gives "05032024". An empty date still counts as set, so its blanks win over any
    // default text in the table.
    valores_[i] = data.IsEmpty() ? std::string(n, ' ') : fmt::format("{:02}{:02}{:04}", data.Day(), data.Month(), data.Year());
    definidos_[i] = true;
    return *this;
}

TLinhaLarguraFixa& TLinhaLarguraFixa::Competencia(std::string_view campo, int yyyymm) {
    const size_t i = Indice(campo, TTipoCampoFixo::Competencia);
    const size_t n = static_cast<size_t>(layout_[i].tamanho);
    if (n != 6) throw Error(fmt::format("campo de competência {} deve ter 6 posições", campo));
    // Month 13 is let through for the annual 13th-salary key: 202413 passes, while 202400 and
    // 202414 are refused. The outer limits keep the number at exactly six digits.
    if (yyyymm != 0 && (yyyymm < 100001 || yyyymm > 999913 || yyyymm % 100 == 0 || yyyymm % 100 > 13))
        throw Error(fmt::format("campo {}: competência {} inválida", campo, yyyymm));
    valores_[i] = yyyymm == 0 ? std::string(n, ' ') : fmt::format("{:06}", yyyymm);
    definidos_[i] = true;
    return *this;
}

// Searches by itself instead of through Indice because it takes every kind but Fixo. Marking the
// field as set matters: a numeric field left unset would come out as zeros, not blanks.
TLinhaLarguraFixa& TLinhaLarguraFixa::Brancos(std::string_view campo) {
    for (size_t i = 0; i < layout_.size(); ++i) {
        if (layout_[i].nome != campo) continue;
        if (layout_[i].tipo == TTipoCampoFixo::Fixo) throw Error(fmt::format("campo fixo {} não pode ficar em branco", campo));
        valores_[i] = std::string(static_cast<size_t>(layout_[i].tamanho), ' ');
        definidos_[i] = true;
        return *this;
    }
    throw Error(fmt::format("campo {} não existe no registro", campo));
}

std::string TLinhaLarguraFixa::Linha() const {
    std::string linha;
    linha.reserve(Tamanho(layout_));
    for (size_t i = 0; i < layout_.size(); ++i) linha += definidos_[i] ? valores_[i] : Vazio(layout_[i]);
    return linha;
}

size_t TLinhaLarguraFixa::Tamanho(std::span<const TCampoFixo> layout) {
    size_t total = 0;
    for (const TCampoFixo& c : layout) total += static_cast<size_t>(c.tamanho);
    return total;
}

// A field starts where the widths before it end: with widths 2, 8 and 6 the third starts at 10 and
// needs a line of at least 16 bytes. The result is a view into `linha`, which must stay alive
// while it is used.
std::string_view TLinhaLarguraFixa::Campo(std::span<const TCampoFixo> layout, std::string_view linha, std::string_view campo) {
    size_t inicio = 0;
    for (const TCampoFixo& c : layout) {
        if (c.nome == campo) {
            if (inicio + static_cast<size_t>(c.tamanho) > linha.size())
                throw Error(fmt::format("linha de {} posições não chega ao campo {}", linha.size(), campo));
            return linha.substr(inicio, static_cast<size_t>(c.tamanho));
        }
        inicio += static_cast<size_t>(c.tamanho);
    }
    throw Error(fmt::format("campo {} não existe no registro", campo));
}

std::string TLinhaLarguraFixa::TextoFixo(std::string_view texto, size_t tamanho, bool manterEspacosDuplos) {
    // Accents go first because ToUpper leaves "ß" as it is, while RemoveAccents makes it "ss",
    // which then becomes "SS".
    const std::string maiusculas = ToUpper(RemoveAccents(texto));
    std::string limpo;
    limpo.reserve(maiusculas.size());
    for (size_t i = 0; i < maiusculas.size();) {
        const auto b = static_cast<unsigned char>(maiusculas[i]);
        // A character outside plain ASCII (after the accents went) counts as one blank.
        size_t largura = 1;
        // The lead byte tells how many bytes to step over, so "€" (three bytes) leaves one blank
        // and not three.
        if (b >= 0xF0) largura = 4;
        else if (b >= 0xE0) largura = 3;
        else if (b >= 0xC0) largura = 2;
        char c = (b < 0x20 || b >= 0x7F) ? ' ' : static_cast<char>(b);
        i += std::min(largura, maiusculas.size() - i);
        // The test for an empty `limpo` drops leading blanks as well as repeated ones.
        if (c == ' ' && !manterEspacosDuplos && (limpo.empty() || limpo.back() == ' ')) continue;
        limpo += c;
    }
    if (!manterEspacosDuplos)
        while (!limpo.empty() && limpo.back() == ' ') limpo.pop_back();
    // Only ASCII is left by now, so bytes equal characters and the cut cannot split one. Too long
    // a text is shortened without an error: "São  Paulo" in 5 positions gives "SAO P".
    if (limpo.size() > tamanho) limpo.resize(tamanho);
    return PadRight(limpo, tamanho);
}

std::string TLinhaLarguraFixa::NumeroFixo(int64_t numero, size_t tamanho, std::string_view campo) {
    // A minus sign would end up behind the filling zeros: -5 in 4 positions would read "00-5".
    if (numero < 0) throw Error(fmt::format("campo {}: número negativo {}", campo, numero));
    std::string texto = std::to_string(numero);
    if (texto.size() > tamanho) throw Error(fmt::format("campo {}: {} tem mais de {} dígitos", campo, numero, tamanho));
    return PadLeft(texto, tamanho, '0');
}

std::string TLinhaLarguraFixa::ValorFixo(Currency valor, size_t tamanho, std::string_view campo) {
    // Tested before rounding, so a negative amount is refused even if its cents would round to
    // zero. An amount of 1234.56 in 10 positions gives "0000123456".
    if (valor < Currency::Zero()) throw Error(fmt::format("campo {}: valor negativo {}", campo, valor.ToString()));
    // Cents rounded half up: the files carry money to the cent.
    return NumeroFixo(valor.ToCents(), tamanho, campo);
}

}  // namespace pm
