#include "obligations/monthly/TLeitorGuiaFGTSPdf.h"

#include <zlib.h>

#include <fstream>
#include <regex>
#include <sstream>

#include "platform/core/Error.h"
#include "platform/vekbase/FileAmount.h"

namespace pm {

namespace {

// A guide is a few pages: a stream that inflates beyond this is not one of its streams.
constexpr size_t kLimiteStream = 16u << 20;

std::string Inflate(std::string_view dados) {
    z_stream z{};
    if (inflateInit(&z) != Z_OK) return {};
    std::string saida;
    char buffer[16384];
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(dados.data()));
    z.avail_in = static_cast<uInt>(dados.size());
    int r = Z_OK;
    while (r == Z_OK && saida.size() < kLimiteStream) {
        z.next_out = reinterpret_cast<Bytef*>(buffer);
        z.avail_out = sizeof buffer;
        r = inflate(&z, Z_NO_FLUSH);
        saida.append(buffer, sizeof buffer - z.avail_out);
    }
    inflateEnd(&z);
    return saida;
}

bool Utf8Valido(const std::string& t) {
    for (size_t i = 0; i < t.size();) {
        const auto c = static_cast<unsigned char>(t[i]);
        const size_t n = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
        if (n == 0 || i + n > t.size()) return false;
        for (size_t k = 1; k < n; ++k) {
            if ((static_cast<unsigned char>(t[i + k]) & 0xC0) != 0x80) return false;
        }
        i += n;
    }
    return true;
}

// A string of the page in the PDF's one-byte encoding (accented letters as in Latin-1) as UTF-8.
std::string DeLatin1(const std::string& t) {
    std::string s;
    for (const char ch : t) {
        const auto c = static_cast<unsigned char>(ch);
        if (c < 0x80) {
            s += ch;
        } else {
            s += static_cast<char>(0xC0 | (c >> 6));
            s += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return s;
}

// The literal strings of the text operators, escapes resolved, one blank between them.
void TextoDosOperadores(const std::string& conteudo, std::string& texto) {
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
        texto += Utf8Valido(literal) ? literal : DeLatin1(literal);
        texto += ' ';
    }
}

}  // namespace

std::string TLeitorGuiaFGTSPdf::TextoDoPdf(const std::string& pdf) {
    std::string texto;
    for (size_t p = pdf.find("stream"); p != std::string::npos; p = pdf.find("stream", p + 6)) {
        if (p >= 3 && pdf.compare(p - 3, 3, "end") == 0) continue;
        size_t inicio = p + 6;
        if (inicio < pdf.size() && pdf[inicio] == '\r') ++inicio;
        if (inicio < pdf.size() && pdf[inicio] == '\n') ++inicio;
        const size_t fim = pdf.find("endstream", inicio);
        if (fim == std::string::npos) break;
        const size_t dicionario = pdf.rfind("<<", p);
        const bool comprimido = dicionario != std::string::npos && pdf.find("/FlateDecode", dicionario) < p;
        const std::string_view dados(pdf.data() + inicio, fim - inicio);
        TextoDosOperadores(comprimido ? Inflate(dados) : std::string(dados), texto);
        p = fim;
    }
    return texto;
}

ILeitorGuiaFGTS::TDadosGuia TLeitorGuiaFGTSPdf::LeDataEValor(const std::filesystem::path& guia,
                                                             std::initializer_list<const char*> rotulosData,
                                                             std::initializer_list<const char*> rotulosValor) {
    std::ifstream in(guia, std::ios::binary);
    if (!in) throw Error("Não foi possível ler a guia " + guia.string());
    std::ostringstream bytes;
    bytes << in.rdbuf();
    const std::string texto = TextoDoPdf(bytes.str());
    TDadosGuia dados;
    static const std::regex kData(R"((\d{2})/(\d{2})/(\d{4}))");
    static const std::regex kValor(R"((\d{1,3}(?:\.\d{3})*,\d{2}))");
    const auto depois = [&](std::initializer_list<const char*> rotulos, const std::regex& padrao) -> std::string {
        for (const char* rotulo : rotulos) {
            const size_t p = texto.find(rotulo);
            if (p == std::string::npos) continue;
            std::smatch m;
            const std::string resto = texto.substr(p);
            if (std::regex_search(resto, m, padrao)) return m.str(0);
        }
        return {};
    };
    if (const std::string data = depois(rotulosData, kData); !data.empty()) {
        if (const auto lida = TDateTime_VEK::TryParse(data)) dados.vencimento = *lida;
    }
    if (const std::string valor = depois(rotulosValor, kValor); !valor.empty()) dados.valor = ReadFileAmount(valor);
    return dados;
}

ILeitorGuiaFGTS::TDadosGuia TLeitorGuiaFGTSPdf::pGetDtValidVlrFGTS(const std::filesystem::path& guia, bool) const {
    return LeDataEValor(guia, {"Pagar este documento até", "Vencimento"}, {"Valor a recolher", "Total a recolher"});
}

}  // namespace pm
