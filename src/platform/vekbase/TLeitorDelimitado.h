#pragma once
#include <cstdint>
#include <filesystem>
#include <istream>
#include <optional>
#include <string>
#include <vector>

#include "platform/vekbase/TCodificacaoTexto.h"
#include "platform/vekbase/TLeitorLinhasTexto.h"
#include "platform/vekbase/TLimitesTexto.h"

namespace pm {

// How the records of a delimited file are written: the field separator and the quote character
// ('\0': fields are never quoted); the encoding when the import knows it, nothing to detect it.
struct TFormatoDelimitado {
    char separador = ';';
    char aspas = '"';  // '\0' = no quoting
    std::optional<TCodificacaoTexto> codificacao;  // nullopt = detect
};

// A delimited text file (CSV and the like) read record by record, each field converted to UTF-8.
// The text is read as TLeitorLinhasTexto reads it, with its safety rules (blocks only, the caps of
// `limites`, line ends, byte-order marks, empty and binary files, encodings given or detected);
// besides those:
// - A field that begins with the quote character is quoted: it ends at the next quote not
//   doubled, and may hold the separator, doubled quotes (one quote in the field) and line breaks
//   (the record then spans lines, each line break in the field is "\n", and `Linha()` is the line
//   the record starts on). What follows its closing quote up to the separator is kept with it. A
//   quote inside an unquoted field is an ordinary character; unquoted fields are kept as they are
//   (no trimming: callers trim).
// - A quoted field still open at the end of the file (a file cut short) refuses the file naming the
//   line the field started on (ETextoInvalido); a record of more than `limites.campos` fields is
//   refused naming its line (ETextFileLimit).
// - A blank line is a record of one empty field.
class TLeitorDelimitado {
public:
    TLeitorDelimitado(const std::filesystem::path& arquivo, TFormatoDelimitado formato, TLimitesTexto limites);
    // A text already in memory (`origem`, kept alive by the caller), named `nome` in the messages.
    TLeitorDelimitado(std::istream& origem, std::filesystem::path nome, TFormatoDelimitado formato, TLimitesTexto limites);

    bool Proximo();                                    // false at the end
    const std::vector<std::string>& Campos() const { return campos_; }  // current record's fields, UTF-8
    uint64_t Linha() const { return linha_; }          // 1-based line where the current record starts
    TCodificacaoTexto Codificacao() const { return linhas_.Codificacao(); }  // as detected (so far) or given
    const std::filesystem::path& Arquivo() const { return linhas_.Arquivo(); }

private:
    TLeitorLinhasTexto linhas_;
    TFormatoDelimitado formato_;
    std::vector<std::string> campos_;
    uint64_t linha_ = 0;
};

}  // namespace pm
