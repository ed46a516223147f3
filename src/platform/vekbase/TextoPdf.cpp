#include "platform/vekbase/TextoPdf.h"

#include <fmt/format.h>
#include <zlib.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <limits>
#include <vector>

#include "platform/core/Error.h"
#include "platform/vekbase/ByteSizeText.h"
#include "platform/vekbase/EPdfError.h"
#include "platform/vekbase/ETextFileLimit.h"
#include "platform/vekbase/TCodificacaoTexto.h"
#include "platform/vekbase/TextFile.h"

namespace pm {

namespace {

struct PdfInflater {
    z_stream z{};
    PdfInflater() {
        if (inflateInit(&z) != Z_OK) throw Error("Não foi possível iniciar a descompressão de um PDF.");
    }
    ~PdfInflater() { inflateEnd(&z); }
    PdfInflater(const PdfInflater&) = delete;
    PdfInflater& operator=(const PdfInflater&) = delete;
};

// The content of one FlateDecode stream, counted against both limits as it inflates; `total` holds
// what the earlier streams of the document took.
std::string PdfInflate(std::string_view dados, std::string_view origem, size_t posicao, const TLimitesPdf& limites,
                       uint64_t& total) {
    PdfInflater inflater;
    z_stream& z = inflater.z;
    std::string saida;
    std::array<char, 64 * 1024> bloco;
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(dados.data()));
    // a stream of more than 4 GB is past any limit long before its input runs out
    z.avail_in = static_cast<uInt>(std::min<size_t>(dados.size(), std::numeric_limits<uInt>::max()));
    for (;;) {
        z.next_out = reinterpret_cast<Bytef*>(bloco.data());
        z.avail_out = static_cast<uInt>(bloco.size());
        const int r = inflate(&z, Z_NO_FLUSH);
        const size_t obtidos = bloco.size() - z.avail_out;
        if (saida.size() + obtidos > limites.bytesPorStream)
            throw EPdfError(fmt::format("O PDF {} foi recusado: o stream do byte {} passa de {} descomprimido.", origem,
                                        posicao, ByteSizeText(limites.bytesPorStream)));
        if (total + obtidos > limites.bytesTotal)
            throw EPdfError(fmt::format("O PDF {} foi recusado: os streams descomprimidos passam de {} (no stream do byte {}).",
                                        origem, ByteSizeText(limites.bytesTotal), posicao));
        saida.append(bloco.data(), obtidos);
        total += obtidos;
        if (r == Z_STREAM_END) return saida;
        // Z_BUF_ERROR: the input ran out before the stream's end (room for output there always is)
        if (r != Z_OK)
            throw EPdfError(fmt::format("O PDF {} está danificado: o stream do byte {} não pôde ser descomprimido ({}).",
                                        origem, posicao,
                                        r == Z_BUF_ERROR ? "os dados terminam antes do fim"
                                        : z.msg != nullptr ? z.msg
                                                           : "dados inválidos"));
    }
}

// The literal strings of the text operators, escapes resolved, one blank after each.
void PdfTextoDosOperadores(std::string_view conteudo, std::string& texto) {
    for (size_t i = 0; i < conteudo.size(); ++i) {
        if (conteudo[i] != '(') continue;
        int nivel = 1;
        std::string literal;
        for (++i; i < conteudo.size() && nivel > 0; ++i) {
            char c = conteudo[i];
            if (c == '\\' && i + 1 < conteudo.size()) {
                const char e = conteudo[++i];
                if (e >= '0' && e <= '7') {
                    int v = e - '0';
                    for (int k = 0; k < 2 && i + 1 < conteudo.size() && conteudo[i + 1] >= '0' && conteudo[i + 1] <= '7'; ++k)
                        v = v * 8 + (conteudo[++i] - '0');
                    c = static_cast<char>(v);
                } else {
                    c = e == 'n' ? '\n' : e == 'r' ? '\r' : e == 't' ? '\t' : e;
                }
                literal += c;
                continue;
            }
            if (c == '(') ++nivel;
            if (c == ')' && --nivel == 0) break;
            literal += c;
        }
        // a string of the page in the PDF's one-byte encoding (accented letters as in Latin-1)
        texto += ByteInvalido(literal, TCodificacaoTexto::Utf8) ? ParaUtf8(literal, TCodificacaoTexto::Latin1) : literal;
        texto += ' ';
    }
}

bool PdfDelimitador(char c) {
    return std::strchr(" \t\r\n\f/[]<>()%", c) != nullptr || c == '\0';
}

// The filters a stream's dictionary names, in order ("/FlateDecode"); none when it names none.
std::vector<std::string> PdfFiltros(std::string_view dicionario) {
    std::vector<std::string> filtros;
    const size_t chave = dicionario.find("/Filter");
    if (chave == std::string_view::npos) return filtros;
    size_t i = chave + 7;
    const auto espacos = [&] {
        while (i < dicionario.size() && std::strchr(" \t\r\n\f", dicionario[i]) != nullptr && dicionario[i] != '\0') ++i;
    };
    const auto nome = [&] {
        const size_t inicio = i++;
        while (i < dicionario.size() && !PdfDelimitador(dicionario[i])) ++i;
        filtros.emplace_back(dicionario.substr(inicio, i - inicio));
    };
    espacos();
    if (i < dicionario.size() && dicionario[i] == '[') {
        for (++i, espacos(); i < dicionario.size() && dicionario[i] == '/'; espacos()) nome();
    } else if (i < dicionario.size() && dicionario[i] == '/') {
        nome();
    } else {
        filtros.emplace_back("?");  // a filter given by reference: not one this reader decodes
    }
    return filtros;
}

}  // namespace

std::string TextoDoPdf(std::string_view pdf, std::string_view origem, const TLimitesPdf& limites) {
    std::string texto;
    uint64_t total = 0;
    for (size_t p = pdf.find("stream"); p != std::string_view::npos; p = pdf.find("stream", p + 6)) {
        if (p >= 3 && pdf.substr(p - 3, 3) == "end") continue;
        size_t inicio = p + 6;
        if (inicio < pdf.size() && pdf[inicio] == '\r') ++inicio;
        if (inicio < pdf.size() && pdf[inicio] == '\n') ++inicio;
        const size_t fim = pdf.find("endstream", inicio);
        if (fim == std::string_view::npos) break;
        // the stream's dictionary lies between its object's "obj" keyword and "stream"
        const size_t objeto = pdf.rfind("obj", p);
        const size_t dicionario = objeto == std::string_view::npos ? 0 : objeto + 3;
        const std::vector<std::string> filtros = PdfFiltros(pdf.substr(dicionario, p - dicionario));
        const std::string_view dados = pdf.substr(inicio, fim - inicio);
        // Page content is plain or FlateDecode; what other filters hold (images, fonts) is no text.
        if (filtros.empty())
            PdfTextoDosOperadores(dados, texto);
        else if (filtros == std::vector<std::string>{"/FlateDecode"})
            PdfTextoDosOperadores(PdfInflate(dados, origem, p, limites, total), texto);
        p = fim;
    }
    return texto;
}

std::string TextoDoArquivoPdf(const std::filesystem::path& arquivo, const TLimitesPdf& limites) {
    std::string pdf;
    try {
        pdf = ReadTextFile(arquivo, TextFileLimits{limites.bytesArquivo, std::numeric_limits<uint64_t>::max()});
    } catch (const ETextFileLimit& e) {
        throw EPdfError(fmt::format("O PDF {} foi recusado: o arquivo passa de {}.", arquivo.string(), e.Limit()));
    }
    return TextoDoPdf(pdf, arquivo.string(), limites);
}

}  // namespace pm
