#pragma once
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <istream>
#include <optional>
#include <string>
#include <vector>

#include "platform/vekbase/TCodificacaoTexto.h"
#include "platform/vekbase/TLimitesTexto.h"

namespace pm {

// The text layer under the file readers (TLeitorDelimitado, TLeitorLarguraFixa): a text file read
// line by line in blocks, each line converted to UTF-8. Safety rules:
// - Nothing is held but one block and the current line: a line longer than `bytesPorLinha` is
//   refused after reading at most that many bytes and one block; a file over `bytes` is refused
//   from its size before reading and, for a source that does not tell its size, as it is read; a
//   line past `linhas` is refused when it starts. All these throw ETextFileLimit naming the file,
//   the limit and the line.
// - Line ends are LF, CRLF and a lone CR; a last line without a line end is a line. A byte-order
//   mark of UTF-8 at the start is dropped; one of UTF-16 or UTF-32 refuses the file (the module
//   reads only UTF-8, Windows-1252 and ISO-8859-1), as does an empty file (0 bytes, or only the
//   mark) and a NUL byte anywhere (a binary file, not text). These throw ETextoInvalido.
// - With the encoding given, a line holding a byte that is not text in it is refused naming the
//   line and the byte. With none given the encoding is detected from the stream: lines of plain
//   ASCII decide nothing; the first line with other bytes decides UTF-8 when it is valid UTF-8,
//   else Windows-1252 when it holds a byte 0x80-0x9F (C1 controls in ISO-8859-1, never real
//   text), else ISO-8859-1, which a later line with a byte 0x80-0x9F turns into Windows-1252 (the
//   two differ only in those bytes: the lines before read the same in both). A later line that
//   contradicts the decision (not valid UTF-8 after UTF-8; valid UTF-8 with non-ASCII bytes after
//   the others) refuses the file naming that line, rather than turning it into wrong characters.
class TLeitorLinhasTexto {
public:
    TLeitorLinhasTexto(const std::filesystem::path& arquivo, std::optional<TCodificacaoTexto> codificacao,
                       TLimitesTexto limites);
    // A source that is not a file of its own (a text already in memory); `nome` names it in the
    // messages and the caller keeps `origem` alive while reading.
    TLeitorLinhasTexto(std::istream& origem, std::filesystem::path nome, std::optional<TCodificacaoTexto> codificacao,
                       TLimitesTexto limites);
    TLeitorLinhasTexto(const TLeitorLinhasTexto&) = delete;
    TLeitorLinhasTexto& operator=(const TLeitorLinhasTexto&) = delete;

    // The next line, without its line end; false at the end of the file.
    bool Proxima();
    const std::string& Texto() const { return texto_; }
    // 1-based number of the current line.
    uint64_t Linha() const { return linha_; }
    // As given, or as decided so far (UTF-8 while every line read was plain ASCII).
    TCodificacaoTexto Codificacao() const { return codificacao_.value_or(TCodificacaoTexto::Utf8); }
    const std::filesystem::path& Arquivo() const { return arquivo_; }
    const TLimitesTexto& Limites() const { return limites_; }

private:
    void Inicia();
    bool EncheBloco();
    void Converte();

    std::filesystem::path arquivo_;
    std::ifstream proprio_;
    std::istream* origem_;
    std::optional<TCodificacaoTexto> codificacao_;
    bool detecta_;
    uint64_t linhaDecisao_ = 0;  // the line that decided the detected encoding (0: the mark of UTF-8)
    TLimitesTexto limites_;
    static constexpr size_t kBloco = 64 * 1024;
    std::vector<char> bloco_ = std::vector<char>(kBloco);
    size_t inicioBloco_ = 0, fimBloco_ = 0;
    uint64_t lidos_ = 0;       // bytes of the source read so far
    bool crAntes_ = false;     // the last line ended in CR: an LF right after it is the same line end
    bool fim_ = false;
    uint64_t linha_ = 0;
    std::string bruto_;        // the current line's bytes as in the file
    std::string texto_;
};

}  // namespace pm
