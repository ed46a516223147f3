/*
 * Turns a byte stream into numbered UTF-8 lines while holding one block and one line. Both
 * constructors end in Inicia, which loads the first block and deals with byte-order marks; Proxima
 * then gathers the bytes of a line across blocks and passes them to Converte, which settles the
 * encoding and fills texto_. EncheBloco is the one place that reads the source, so the byte limit
 * is counted there. The encoding decided by one line carries over to the lines after it.
 */
#include "platform/vekbase/TLeitorLinhasTexto.h"

#include <fmt/format.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string_view>

#include "platform/core/Error.h"
#include "platform/vekbase/ByteSizeText.h"
#include "platform/vekbase/ETextFileLimit.h"
#include "platform/vekbase/ETextoInvalido.h"

namespace pm {

namespace {

bool SoAsciiLinhasTexto(std::string_view t) {
    return std::all_of(t.begin(), t.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

// Bytes in this range also occur as UTF-8 continuation bytes, so the answer matters only for a
// line that is not valid UTF-8.
bool TemC1LinhasTexto(std::string_view t) {
    return std::any_of(t.begin(), t.end(), [](char c) {
        const auto b = static_cast<unsigned char>(c);
        return b >= 0x80 && b <= 0x9F;
    });
}

}  // namespace

TLeitorLinhasTexto::TLeitorLinhasTexto(const std::filesystem::path& arquivo, std::optional<TCodificacaoTexto> codificacao,
                                       TLimitesTexto limites)
    : arquivo_(arquivo), proprio_(arquivo, std::ios::binary), origem_(&proprio_), codificacao_(codificacao),
      detecta_(!codificacao), limites_(limites) {
    if (!proprio_)
        throw Error(fmt::format("Não foi possível abrir o arquivo {}: {}.", arquivo_.string(), std::strerror(errno)));
    // what the file says it holds, before anything of it is read
    std::error_code erro;
    // A failure to get the size is not an error here: the count kept in EncheBloco still applies
    // the same limit.
    const uintmax_t tamanho = std::filesystem::file_size(arquivo_, erro);
    if (!erro && tamanho > limites_.bytes) throw ETextFileLimit(arquivo_, ByteSizeText(limites_.bytes));
    Inicia();
}

TLeitorLinhasTexto::TLeitorLinhasTexto(std::istream& origem, std::filesystem::path nome,
                                       std::optional<TCodificacaoTexto> codificacao, TLimitesTexto limites)
    : arquivo_(std::move(nome)), origem_(&origem), codificacao_(codificacao), detecta_(!codificacao), limites_(limites) {
    Inicia();
}

void TLeitorLinhasTexto::Inicia() {
    EncheBloco();
    const std::string_view inicio(bloco_.data(), fimBloco_);
    // UTF-32 first: its little-endian mark begins with UTF-16's
    const char* outra = nullptr;
    // The length is given explicitly because these marks contain NUL bytes, at which a plain
    // literal would be cut.
    if (inicio.starts_with(std::string_view("\xFF\xFE\0\0", 4)) || inicio.starts_with(std::string_view("\0\0\xFE\xFF", 4)))
        outra = "UTF-32";
    else if (inicio.starts_with("\xFF\xFE") || inicio.starts_with("\xFE\xFF"))
        outra = "UTF-16";
    if (outra != nullptr)
        throw ETextoInvalido(arquivo_, 0,
                             fmt::format("está em {}: o sistema lê apenas arquivos em UTF-8, Windows-1252 ou ISO-8859-1",
                                         outra));
    // The mark is skipped even when the caller gave the encoding, but only detection takes UTF-8
    // from it.
    if (inicio.starts_with("\xEF\xBB\xBF")) {
        inicioBloco_ = 3;
        if (detecta_) codificacao_ = TCodificacaoTexto::Utf8, linhaDecisao_ = 0;
    }
    // A file of only the mark has both positions at 3 and no further block, so it is refused as
    // empty just like one of 0 bytes.
    if (inicioBloco_ == fimBloco_ && !EncheBloco()) throw ETextoInvalido(arquivo_, 0, "está vazio");
}

bool TLeitorLinhasTexto::EncheBloco() {
    if (fim_) return false;
    origem_->read(bloco_.data(), static_cast<std::streamsize>(bloco_.size()));
    const auto lidos = static_cast<size_t>(origem_->gcount());
    // Only bad() is an error: reaching the end in the middle of a block sets the eof and fail bits
    // in normal use.
    if (origem_->bad()) throw Error(fmt::format("Não foi possível ler o arquivo {}.", arquivo_.string()));
    // A short read marks the end. When the size is an exact multiple of the block, the next read
    // brings 0 bytes and sets it.
    if (lidos < bloco_.size()) fim_ = true;
    inicioBloco_ = 0;
    fimBloco_ = lidos;
    if (lidos == 0) return false;
    // and what it really holds, as it is read (a file still growing, or a source of no size)
    lidos_ += lidos;
    // Inicia reads before any line has started, so the line reported is at least 1.
    if (lidos_ > limites_.bytes) throw ETextFileLimit(arquivo_, ByteSizeText(limites_.bytes), std::max<uint64_t>(linha_, 1));
    return true;
}

bool TLeitorLinhasTexto::Proxima() {
    bruto_.clear();
    bool comecou = false;  // the line has a byte or its end
    for (;;) {
        if (inicioBloco_ == fimBloco_ && !EncheBloco()) break;
        // Tested after the refill, so a CRLF split between two blocks is still one line end. For
        // "a\r\n" the first call ends at the CR, and the second drops the LF and finds the end of
        // the file without counting another line.
        if (crAntes_) {
            crAntes_ = false;
            if (bloco_[inicioBloco_] == '\n') {
                ++inicioBloco_;
                continue;
            }
        }
        if (!comecou) {
            comecou = true;
            if (++linha_ > limites_.linhas) throw ETextFileLimit(arquivo_, fmt::format("{} linhas", limites_.linhas), linha_);
        }
        const char* inicio = bloco_.data() + inicioBloco_;
        const char* fimDados = bloco_.data() + fimBloco_;
        const char* p = std::find_if(inicio, fimDados, [](char c) { return c == '\n' || c == '\r' || c == '\0'; });
        const auto n = static_cast<size_t>(p - inicio);
        // Checked before the bytes are added, so bruto_ does not grow past the limit.
        if (bruto_.size() + n > limites_.bytesPorLinha)
            throw ETextFileLimit(arquivo_, ByteSizeText(limites_.bytesPorLinha) + " por linha", linha_);
        bruto_.append(inicio, n);
        inicioBloco_ += n;
        // No line end in this block: the line goes on in the next one.
        if (p == fimDados) continue;
        ++inicioBloco_;
        if (*p == '\0')
            throw ETextoInvalido(arquivo_, linha_, fmt::format("tem um byte nulo na linha {}: não é um arquivo de texto", linha_));
        crAntes_ = *p == '\r';
        Converte();
        return true;
    }
    // Nothing was read after the last line end, so "a\n" is one line and not two. A last line
    // without its end goes on to be converted.
    if (!comecou) return false;
    Converte();
    return true;
}

void TLeitorLinhasTexto::Converte() {
    if (SoAsciiLinhasTexto(bruto_)) {
        // ASCII reads the same in the three encodings, so the bytes are handed over without a
        // copy. bruto_ receives the old text, which Proxima clears.
        texto_.swap(bruto_);
        return;
    }
    auto invalido = [&](size_t i) {
        return ETextoInvalido(arquivo_, linha_,
                              fmt::format("tem na linha {} o byte 0x{:02X}, que não é texto em {}", linha_,
                                          static_cast<unsigned char>(bruto_[i]), NomeCodificacao(*codificacao_)));
    };
    // Pure ASCII lines have already returned, so a line valid as UTF-8 here holds real multi-byte
    // characters. That is why it contradicts an earlier decision for Latin1 or Windows1252.
    if (detecta_) {
        const bool utf8 = !ByteInvalido(bruto_, TCodificacaoTexto::Utf8);
        const bool c1 = TemC1LinhasTexto(bruto_);
        if (!codificacao_) {
            // A line with the bytes E7 E3 is not UTF-8 and has none in 0x80-0x9F, so it decides
            // Latin1; a later line with 0x80 moves that to Windows1252.
            codificacao_ = utf8 ? TCodificacaoTexto::Utf8 : c1 ? TCodificacaoTexto::Windows1252 : TCodificacaoTexto::Latin1;
            linhaDecisao_ = linha_;
        } else if (utf8 != (*codificacao_ == TCodificacaoTexto::Utf8)) {
            throw ETextoInvalido(arquivo_, linha_,
                                 fmt::format("mistura codificações: a linha {} não está em {}, como {}", linha_,
                                             NomeCodificacao(*codificacao_),
                                             linhaDecisao_ == 0 ? std::string("indica a marca no início do arquivo")
                                                                : fmt::format("a linha {}", linhaDecisao_)));
        } else if (*codificacao_ == TCodificacaoTexto::Latin1 && c1) {
            // Windows-1252 is ISO-8859-1 but for 0x80-0x9F: the lines before, without those bytes,
            // read the same in either
            codificacao_ = TCodificacaoTexto::Windows1252;
        }
    }
    // Reached for given and detected encodings alike; codificacao_ is set by now, which the
    // message built in invalido needs.
    if (const auto i = ByteInvalido(bruto_, *codificacao_)) throw invalido(*i);
    texto_ = ParaUtf8(bruto_, *codificacao_);
}

}  // namespace pm
