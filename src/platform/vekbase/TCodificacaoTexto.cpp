/*
 * Checks text against one of three encodings and converts it to UTF-8. ByteInvalido walks the
 * bytes and gives the index of the first offending one, using the sequence check for UTF-8 and the
 * code page table for Windows-1252; ParaUtf8 relies on the same two to throw on a bad byte. No
 * state is kept between calls, so each text must hold whole characters.
 */
#include "platform/vekbase/TCodificacaoTexto.h"

#include <fmt/format.h>

#include <array>
#include <cstdint>

#include "platform/core/Error.h"

namespace pm {

namespace {

// Windows-1252 0x80-0x9F as code points; 0 marks the five bytes the code page leaves undefined.
constexpr std::array<char32_t, 32> kWindows1252Alto{
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,  // 80-87
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,       // 88-8F
    0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 90-97
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178,  // 98-9F
};

// Writes at most three bytes, which covers code points up to U+FFFF and so every value in the
// table. 0xE7 becomes C3 A7 and 0x20AC becomes E2 82 AC.
void AcrescentaUtf8CodTexto(std::string& saida, char32_t c) {
    if (c < 0x80) {
        saida += static_cast<char>(c);
    } else if (c < 0x800) {
        saida += static_cast<char>(0xC0 | (c >> 6));
        saida += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        saida += static_cast<char>(0xE0 | (c >> 12));
        saida += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        saida += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// Length of the valid UTF-8 sequence at `i`, or 0 when it is not one (RFC 3629: no overlong
// forms, no surrogates, nothing past U+10FFFF).
size_t SequenciaUtf8CodTexto(std::string_view t, size_t i) {
    const auto b = [&](size_t k) { return static_cast<unsigned char>(t[k]); };
    const unsigned char c = b(i);
    if (c < 0x80) return 1;
    size_t n = 0;
    unsigned char minimo = 0x80, maximo = 0xBF;  // the range of the second byte
    // Lead bytes 80-C1 fall through to 0: they are continuation bytes or could only start an
    // overlong form. The narrowed second byte does the rest: E0 9F would encode something below
    // U+0800, ED A0 starts the surrogates, F0 8F is below U+10000 and F4 90 is past U+10FFFF.
    if (c >= 0xC2 && c <= 0xDF) n = 2;
    else if (c == 0xE0) n = 3, minimo = 0xA0;
    else if (c == 0xED) n = 3, maximo = 0x9F;
    else if (c >= 0xE1 && c <= 0xEF) n = 3;
    else if (c == 0xF0) n = 4, minimo = 0x90;
    else if (c == 0xF4) n = 4, maximo = 0x8F;
    else if (c >= 0xF1 && c <= 0xF3) n = 4;
    else return 0;
    // Tested before any later byte is read; a character cut at the end of the text counts as
    // invalid.
    if (i + n > t.size()) return 0;
    if (b(i + 1) < minimo || b(i + 1) > maximo) return 0;
    for (size_t k = 2; k < n; ++k)
        if (b(i + k) < 0x80 || b(i + k) > 0xBF) return 0;
    return n;
}

}  // namespace

std::string_view NomeCodificacao(TCodificacaoTexto codificacao) {
    switch (codificacao) {
        case TCodificacaoTexto::Utf8: return "UTF-8";
        case TCodificacaoTexto::Windows1252: return "Windows-1252 (ANSI)";
        case TCodificacaoTexto::Latin1: return "ISO-8859-1 (Latin-1)";
    }
    // Reached only by a value outside the enum.
    return "?";
}

std::optional<size_t> ByteInvalido(std::string_view texto, TCodificacaoTexto codificacao) {
    switch (codificacao) {
        case TCodificacaoTexto::Utf8:
            for (size_t i = 0; i < texto.size();) {
                const size_t n = SequenciaUtf8CodTexto(texto, i);
                if (n == 0) return i;
                i += n;
            }
            return std::nullopt;
        case TCodificacaoTexto::Windows1252:
            for (size_t i = 0; i < texto.size(); ++i) {
                const auto c = static_cast<unsigned char>(texto[i]);
                if (c >= 0x80 && c <= 0x9F && kWindows1252Alto[c - 0x80] == 0) return i;
            }
            return std::nullopt;
        case TCodificacaoTexto::Latin1: return std::nullopt;
    }
    return std::nullopt;
}

std::string ParaUtf8(std::string_view texto, TCodificacaoTexto codificacao) {
    if (codificacao == TCodificacaoTexto::Utf8) {
        if (const auto i = ByteInvalido(texto, codificacao))
            throw Error(fmt::format("byte 0x{:02X} na posição {} não é UTF-8", static_cast<unsigned char>(texto[*i]), *i));
        return std::string(texto);
    }
    std::string saida;
    // An extra eighth for the bytes that widen; the string grows past it if needed.
    saida.reserve(texto.size() + texto.size() / 8);
    for (size_t i = 0; i < texto.size(); ++i) {
        const auto c = static_cast<unsigned char>(texto[i]);
        // A Latin-1 byte is its own code point, as are the Windows-1252 bytes outside 80-9F.
        char32_t ponto = c;
        if (codificacao == TCodificacaoTexto::Windows1252 && c >= 0x80 && c <= 0x9F) {
            ponto = kWindows1252Alto[c - 0x80];
            if (ponto == 0) throw Error(fmt::format("byte 0x{:02X} na posição {} não é Windows-1252", c, i));
        }
        AcrescentaUtf8CodTexto(saida, ponto);
    }
    return saida;
}

}  // namespace pm
