#include "platform/vekbase/TextoPdf.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdlib>
#include <fstream>

#include "platform/vekbase/EPdfError.h"

namespace pm {
namespace local_platform_vekbase_TextoPdfTest {
namespace {

namespace fs = std::filesystem;

// Limits far above what the documents of a case hold.
constexpr TLimitesPdf kFolga{1u << 20, 1u << 20, 1u << 20};

std::string Comprime(const std::string& conteudo) {
    uLongf n = compressBound(conteudo.size());
    std::string dados(n, '\0');
    EXPECT_EQ(compress(reinterpret_cast<Bytef*>(dados.data()), &n, reinterpret_cast<const Bytef*>(conteudo.data()),
                       conteudo.size()),
              Z_OK);
    dados.resize(n);
    return dados;
}

// One object of a PDF holding a stream: its dictionary's entries, then the stream's bytes as stored.
std::string Objeto(int numero, const std::string& entradas, const std::string& dados) {
    return std::to_string(numero) + " 0 obj\n<< /Length " + std::to_string(dados.size()) + entradas + " >>\nstream\n" +
           dados + "\nendstream\nendobj\n";
}

std::string Pdf(const std::string& objetos) { return "%PDF-1.4\n%\xE2\xE3\xCF\xD3\n" + objetos + "%%EOF\n"; }

// Where the n-th stream keyword of the document is (from 0), as the refusals name it.
size_t ByteDoStream(const std::string& pdf, int n) {
    size_t p = pdf.find("\nstream\n");
    for (int i = 0; i < n; ++i) p = pdf.find("\nstream\n", p + 1);
    return p + 1;
}

std::string Mensagem(const std::string& pdf, const TLimitesPdf& limites) {
    try {
        TextoDoPdf(pdf, "guia.pdf", limites);
    } catch (const EPdfError& e) {
        return e.what();
    }
    return "";
}

TEST(TextoPdfTest, TheTextOperatorsOfPlainAndFlateStreamsInTheirOrder) {
    const std::string pagina1 = "BT /F1 12 Tf (Guia do FGTS \\(Digital\\)) Tj (Pagar este documento at\\351) Tj ET";
    const std::string pagina2 = "BT [(Valor a) -250 (recolher)] TJ (1.234,56) Tj (J\xC3\xA1 em UTF-8) Tj ET";
    const std::string pdf = Pdf(Objeto(4, "", pagina1) +
                                // the filter named before a dictionary of its parameters is the stream's
                                Objeto(5, " /Filter /FlateDecode /DecodeParms << /Columns 1 >>", Comprime(pagina2)) +
                                Objeto(6, " /Filter [/FlateDecode]", Comprime("BT (fim) Tj ET")) +
                                // an image's bytes are no text, whatever they hold
                                Objeto(7, " /Subtype /Image /Filter /DCTDecode", "\xFF\xD8(imagem)\xFF\xD9") +
                                Objeto(8, " /Filter [/ASCII85Decode /FlateDecode]", "GapQh0E=F,0U\\H3T(fora)~>"));
    EXPECT_EQ(TextoDoPdf(pdf, "guia.pdf", kFolga),
              "Guia do FGTS (Digital) Pagar este documento at\xC3\xA9 Valor a recolher 1.234,56 J\xC3\xA1 em UTF-8 fim ");
    EXPECT_EQ(TextoDoPdf(Pdf(Objeto(1, "", "0 0 m 10 10 l S")), "guia.pdf", kFolga), "") << "a page without text";
}

TEST(TextoPdfTest, ADamagedStreamIsRefusedByItsByteNotReadAsNoText) {
    const std::string inteiro = Comprime("BT (Valor a recolher) Tj (1.234,56) Tj ET");
    const struct {
        std::string dados;
        const char* razao;
    } casos[] = {
        {"BT (Valor a recolher) Tj ET", "incorrect header check"},  // said to be compressed, and is not
        {inteiro.substr(0, inteiro.size() / 2), "os dados terminam antes do fim"},  // cut in the middle
        {inteiro.substr(0, 2) + std::string(20, '\xFF'), "invalid block type"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.razao);
        const std::string pdf = Pdf(Objeto(1, "", "BT (antes) Tj ET") + Objeto(2, " /Filter /FlateDecode", c.dados));
        EXPECT_EQ(Mensagem(pdf, kFolga), "O PDF guia.pdf está danificado: o stream do byte " +
                                             std::to_string(ByteDoStream(pdf, 1)) + " não pôde ser descomprimido (" +
                                             c.razao + ").");
    }
}

TEST(TextoPdfTest, AStreamThatInflatesPastALimitIsRefusedAtIt) {
    // 4000 bytes of content inflated ("BT (" 4 + 3989 + ") Tj ET" 7), 3989 letters and a blank of
    // text: at a limit of exactly 4000 it is read, at one byte under it is refused
    const std::string conteudo = "BT (" + std::string(3989, 'a') + ") Tj ET";
    ASSERT_EQ(conteudo.size(), 4000u);
    const std::string um = Pdf(Objeto(1, " /Filter /FlateDecode", Comprime(conteudo)));
    EXPECT_EQ(TextoDoPdf(um, "guia.pdf", {1u << 20, 4000, 4000}).size(), 3990u);
    EXPECT_EQ(Mensagem(um, {1u << 20, 3999, 1u << 20}),
              "O PDF guia.pdf foi recusado: o stream do byte " + std::to_string(ByteDoStream(um, 0)) +
                  " passa de 3999 bytes descomprimido.");

    // two such streams: 8000 bytes in all, each within its own limit; the second passes a total of 7999
    const std::string dois = Pdf(Objeto(1, " /Filter /FlateDecode", Comprime(conteudo)) +
                                 Objeto(2, " /Filter /FlateDecode", Comprime(conteudo)));
    EXPECT_EQ(TextoDoPdf(dois, "guia.pdf", {1u << 20, 4000, 8000}).size(), 2 * 3990u);
    EXPECT_EQ(Mensagem(dois, {1u << 20, 4000, 7999}),
              "O PDF guia.pdf foi recusado: os streams descomprimidos passam de 7999 bytes (no stream do byte " +
                  std::to_string(ByteDoStream(dois, 1)) + ").");

    // a bomb: 64 MB of zeros in about 64 KB, stopped at 16 MB
    z_stream z{};
    ASSERT_EQ(deflateInit(&z, Z_BEST_COMPRESSION), Z_OK);
    const std::string zeros(1u << 20, '\0');
    std::string bomba(1u << 20, '\0');
    z.next_out = reinterpret_cast<Bytef*>(bomba.data());
    z.avail_out = static_cast<uInt>(bomba.size());
    for (int i = 0; i < 64; ++i) {
        z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(zeros.data()));
        z.avail_in = static_cast<uInt>(zeros.size());
        ASSERT_EQ(deflate(&z, i == 63 ? Z_FINISH : Z_NO_FLUSH), i == 63 ? Z_STREAM_END : Z_OK);
    }
    bomba.resize(z.total_out);
    deflateEnd(&z);
    const std::string pdf = Pdf(Objeto(1, " /Filter /FlateDecode", bomba));
    EXPECT_EQ(Mensagem(pdf, {16u << 20, 16u << 20, 32u << 20}),
              "O PDF guia.pdf foi recusado: o stream do byte " + std::to_string(ByteDoStream(pdf, 0)) +
                  " passa de 16 MB descomprimido.");
}

TEST(TextoPdfTest, AFileIsReadWithinItsLimit) {
    std::string nome = (fs::temp_directory_path() / "pm-pdf-XXXXXX").string();
    const fs::path pasta = mkdtemp(nome.data());
    const fs::path guia = pasta / "guia.pdf";
    const std::string pdf = Pdf(Objeto(1, " /Filter /FlateDecode", Comprime("BT (Vencimento 20/04/2026) Tj ET")));
    std::ofstream(guia, std::ios::binary) << pdf;
    EXPECT_EQ(TextoDoArquivoPdf(guia, {pdf.size(), 1u << 20, 1u << 20}), "Vencimento 20/04/2026 ");
    try {
        TextoDoArquivoPdf(guia, {pdf.size() - 1, 1u << 20, 1u << 20});
        ADD_FAILURE() << "a file a byte over its limit was read";
    } catch (const EPdfError& e) {
        EXPECT_EQ(std::string(e.what()),
                  "O PDF " + guia.string() + " foi recusado: o arquivo passa de " + std::to_string(pdf.size() - 1) + " bytes.");
    }
    EXPECT_THROW(TextoDoArquivoPdf(pasta / "falta.pdf", kFolga), Error);
    fs::remove_all(pasta);
}

}  // namespace
}  // namespace local_platform_vekbase_TextoPdfTest
}  // namespace pm
