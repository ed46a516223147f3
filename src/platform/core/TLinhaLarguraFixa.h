#pragma once
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Currency.h"
#include "platform/core/TDateTime_VEK.h"

namespace pm {

// Kinds of a field of a government text file.
enum class TTipoCampoFixo {
    Numerico,      // digits, right-aligned, zero-filled; a longer number is refused
    Alfanumerico,  // capitals without accents, left-aligned, blank-filled, cut to the width
    Valor,         // money as cents, zero-filled; a negative or too large value is refused
    Data,          // DDMMAAAA, blank when empty
    Competencia,   // AAAAMM, blank when 0
    Brancos,       // filler of blanks
    Zeros,         // filler of zeros
    Fixo,          // a constant of the layout (record type, end mark)
};

// One field of a record layout: a record is a table of these, in the order of the line.
struct TCampoFixo {
    std::string_view nome;
    int tamanho;
    TTipoCampoFixo tipo;
    std::string_view fixo = {};  // the constant of a Fixo field, or the text an unset field takes
};

// One line of a fixed-width file, built from its record's table of fields: each field is set by
// name in its own kind and formatted once, the rest take blanks or zeros, and the line comes out
// exactly as long as the table. A field set in the wrong kind, an unknown field or a number that
// does not fit is a program fault (Error naming the field), never a silently shifted line.
class TLinhaLarguraFixa {
public:
    explicit TLinhaLarguraFixa(std::span<const TCampoFixo> layout);

    TLinhaLarguraFixa& Texto(std::string_view campo, std::string_view texto);
    TLinhaLarguraFixa& Numero(std::string_view campo, int64_t numero);
    // Digits of a document or code typed with punctuation ("12.345.678/0001-95").
    TLinhaLarguraFixa& Digitos(std::string_view campo, std::string_view texto);
    TLinhaLarguraFixa& Valor(std::string_view campo, Currency valor);
    TLinhaLarguraFixa& Data(std::string_view campo, TDateTime_VEK data);
    TLinhaLarguraFixa& Competencia(std::string_view campo, int yyyymm);
    // A field of any kind left blank (a number that does not apply to this line).
    TLinhaLarguraFixa& Brancos(std::string_view campo);

    std::string Linha() const;

    // Sum of the widths of a layout.
    static size_t Tamanho(std::span<const TCampoFixo> layout);
    // The text of one field of a line of that layout (for readers and checkers of the files).
    static std::string_view Campo(std::span<const TCampoFixo> layout, std::string_view linha, std::string_view campo);

    // The formatting rules on their own.
    // Alphanumeric field: accents removed, capitals, control characters and what is not plain
    // ASCII as blanks, doubled blanks made single unless kept, cut or padded to `tamanho`.
    static std::string TextoFixo(std::string_view texto, size_t tamanho, bool manterEspacosDuplos = false);
    static std::string NumeroFixo(int64_t numero, size_t tamanho, std::string_view campo = "");
    static std::string ValorFixo(Currency valor, size_t tamanho, std::string_view campo = "");

private:
    size_t Indice(std::string_view campo, TTipoCampoFixo tipo) const;
    std::span<const TCampoFixo> layout_;
    std::vector<std::string> valores_;
    std::vector<bool> definidos_;
};

}  // namespace pm
