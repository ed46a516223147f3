#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Currency.h"
#include "platform/core/TDateTime_VEK.h"
#include "platform/core/TLinhaLarguraFixa.h"
#include "platform/vekbase/TCodificacaoTexto.h"
#include "platform/vekbase/TLeitorLinhasTexto.h"
#include "platform/vekbase/TLimitesTexto.h"

namespace pm {

// A fixed-width text file read line by line against a record layout, the same table of fields
// (TCampoFixo: name, width, kind, in the order of the line) TLinhaLarguraFixa writes the file
// from; a field starts where the one before it ends. The text is read as TLeitorLinhasTexto reads
// it, with its safety rules (blocks only, the caps of `limites`, line ends, byte-order marks,
// empty and binary files, encodings given or detected; `limites.campos` does not apply: the layout
// is the fields); besides those:
// - Widths are in characters of the text (an accented letter of a Windows-1252 file is one
//   position, as in the file), and every line must be exactly as wide as the layout: a line of
//   another width (a blank line too) refuses the file naming the line, its width and the width
//   expected (ETextoInvalido).
// - A typed value that does not read in its field's kind (letters in a number, a day that does
//   not exist) throws ETextoInvalido naming the line, the field and the text. Asking a field the
//   layout does not have, or in a kind it is not, is a program fault (Error naming the field).
class TLeitorLarguraFixa {
public:
    TLeitorLarguraFixa(const std::filesystem::path& arquivo, std::span<const TCampoFixo> layout,
                       std::optional<TCodificacaoTexto> codificacao, TLimitesTexto limites);

    bool Proximo();  // false at the end
    uint64_t Linha() const { return linhas_.Linha(); }
    TCodificacaoTexto Codificacao() const { return linhas_.Codificacao(); }
    const std::filesystem::path& Arquivo() const { return linhas_.Arquivo(); }

    // The field's text exactly as in the line (blanks and zeros of the filling kept), UTF-8.
    std::string_view Texto(std::string_view campo) const;
    // A Numerico field; nothing when it is blank.
    std::optional<int64_t> Numero(std::string_view campo) const;
    // A Valor field (cents, the two decimals implied); nothing when it is blank.
    std::optional<Currency> Valor(std::string_view campo) const;
    // A Data field (DDMMAAAA); empty when it is blank.
    TDateTime_VEK Data(std::string_view campo) const;
    // A Competencia field (AAAAMM, month 13 for the 13th salary); 0 when it is blank.
    int Competencia(std::string_view campo) const;

private:
    std::string_view Campo(std::string_view campo, std::optional<TTipoCampoFixo> tipo) const;
    [[noreturn]] void Recusa(std::string_view campo, std::string_view texto, std::string_view tipo) const;

    TLeitorLinhasTexto linhas_;
    std::span<const TCampoFixo> layout_;
    size_t largura_;
    std::vector<size_t> inicios_;  // each character's first byte in the line, and the line's end
};

}  // namespace pm
