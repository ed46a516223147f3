#include "platform/vekbase/TLeitorDelimitado.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <streambuf>

#include "platform/vekbase/ETextFileLimit.h"
#include "platform/vekbase/ETextoInvalido.h"

namespace pm {
namespace {

namespace fs = std::filesystem;

using RegistrosDelimitados = std::vector<std::pair<uint64_t, std::vector<std::string>>>;  // start line, fields

// What a reader gave up to its end or its refusal, and the refusal's message ("" when none).
struct LidoDelimitado {
    RegistrosDelimitados registros;
    std::string recusa;
    std::optional<TCodificacaoTexto> codificacao;
};

LidoDelimitado LeDelimitado(const fs::path& arquivo, TFormatoDelimitado formato, TLimitesTexto limites) {
    LidoDelimitado lido;
    try {
        TLeitorDelimitado leitor(arquivo, formato, limites);
        while (leitor.Proximo()) lido.registros.emplace_back(leitor.Linha(), leitor.Campos());
        lido.codificacao = leitor.Codificacao();
    } catch (const ETextoInvalido& e) {
        lido.recusa = e.what();
    } catch (const ETextFileLimit& e) {
        lido.recusa = e.what();
    }
    return lido;
}

constexpr TLimitesTexto kFolgadoDelimitado{1u << 20, 1000, 4096, 50};

class LeitorDelimitadoTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string nome = (fs::temp_directory_path() / "pm-delimitado-XXXXXX").string();
        pasta_ = mkdtemp(nome.data());
    }
    void TearDown() override { fs::remove_all(pasta_); }

    fs::path Grava(const std::string& conteudo) {
        const fs::path arquivo = pasta_ / "dados.csv";
        std::ofstream(arquivo, std::ios::binary | std::ios::trunc) << conteudo;
        return arquivo;
    }

    fs::path pasta_;
};

// The same spreadsheet saved in each encoding the module reads: quoted separators, doubled quotes,
// a quoted line break, CRLF line ends and accented names come back as the same UTF-8 fields, each
// record with the line it starts on, and the encoding detected from the bytes.
TEST_F(LeitorDelimitadoTest, EachEncodingReadsBackAsTheSameUtf8Fields) {
    struct Caso {
        const char* nome;
        std::string conteudo;
        TCodificacaoTexto codificacao;
    };
    // é ã and the curly quotes “ ” as each encoding writes them (ISO-8859-1 has no curly quotes:
    // its file has « » instead, 0xAB 0xBB)
    auto monta = [](std::string bom, std::string e, std::string a, std::string abre, std::string fecha) {
        return bom + "Nome;Obs;Valor\r\n" +
               "Jos" + e + ";\"Disse " + abre + "sim" + fecha + "; e \"\"n" + a + "o\"\"\";1.234,56\r\n" +
               "Jo" + a + "o;\"linha um\r\nlinha dois\";0,01\r\n" +
               "Ana;;\r\n";
    };
    const Caso casos[] = {
        {"Windows-1252", monta("", "\xE9", "\xE3", "\x93", "\x94"), TCodificacaoTexto::Windows1252},
        {"ISO-8859-1", monta("", "\xE9", "\xE3", "\xAB", "\xBB"), TCodificacaoTexto::Latin1},
        {"UTF-8 com BOM", monta("\xEF\xBB\xBF", "\xC3\xA9", "\xC3\xA3", "\xE2\x80\x9C", "\xE2\x80\x9D"), TCodificacaoTexto::Utf8},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        const std::string abre = c.codificacao == TCodificacaoTexto::Latin1 ? "«" : "“";
        const std::string fecha = c.codificacao == TCodificacaoTexto::Latin1 ? "»" : "”";
        const RegistrosDelimitados esperados{
            {1, {"Nome", "Obs", "Valor"}},
            {2, {"José", "Disse " + abre + "sim" + fecha + "; e \"não\"", "1.234,56"}},
            {3, {"João", "linha um\nlinha dois", "0,01"}},
            {5, {"Ana", "", ""}},  // the line count goes on past the quoted line break
        };
        const fs::path arquivo = Grava(c.conteudo);
        const LidoDelimitado detectado = LeDelimitado(arquivo, {}, kFolgadoDelimitado);
        EXPECT_EQ(detectado.recusa, "");
        EXPECT_EQ(detectado.registros, esperados);
        EXPECT_EQ(detectado.codificacao, c.codificacao);
        // and the same when the import states the encoding
        const LidoDelimitado dado = LeDelimitado(arquivo, {';', '"', c.codificacao}, kFolgadoDelimitado);
        EXPECT_EQ(dado.registros, esperados);
    }
    // the first accented line without a byte 0x80-0x9F reads the same in ISO-8859-1 and
    // Windows-1252: a later line with one of those bytes decides Windows-1252
    const LidoDelimitado misto = LeDelimitado(Grava("Jo\xE3o\n\x93x\x94\n"), {}, kFolgadoDelimitado);
    EXPECT_EQ(misto.recusa, "");
    EXPECT_EQ(misto.registros, (RegistrosDelimitados{{1, {"João"}}, {2, {"“x”"}}}));
    EXPECT_EQ(misto.codificacao, TCodificacaoTexto::Windows1252);
}

// LF, CRLF and a lone CR each end a line, a last line without its end is read, blanks are kept
// (callers trim), and a quote inside an unquoted field or without quoting is an ordinary character.
TEST_F(LeitorDelimitadoTest, LineEndsSeparatorsAndQuoting) {
    const fs::path arquivo = Grava("a;b\rc;d\r\n\n e ; f \nx\"y;\"z\"w\n\"q\"");
    EXPECT_EQ(LeDelimitado(arquivo, {}, kFolgadoDelimitado).registros,
              (RegistrosDelimitados{{1, {"a", "b"}}, {2, {"c", "d"}}, {3, {""}}, {4, {" e ", " f "}}, {5, {"x\"y", "zw"}}, {6, {"q"}}}));
    EXPECT_EQ(LeDelimitado(arquivo, {';', '\0', std::nullopt}, kFolgadoDelimitado).registros[5].second,
              (std::vector<std::string>{"\"q\""}));
    EXPECT_EQ(LeDelimitado(Grava("1,\"2,5\",3\n"), {',', '"', std::nullopt}, kFolgadoDelimitado).registros,
              (RegistrosDelimitados{{1, {"1", "2,5", "3"}}}));
}

// Hostile and broken files are refused with a message naming the file and the place; the records
// before the refusal are what was read, none after it. Limits: 40 bytes, 3 lines, 16 bytes a line,
// 3 fields a record.
TEST_F(LeitorDelimitadoTest, HostileFilesAreRefusedByFileAndPlace) {
    const TLimitesTexto limites{40, 3, 16, 3};
    struct Caso {
        const char* nome;
        std::string conteudo;
        std::optional<TCodificacaoTexto> codificacao;
        RegistrosDelimitados lidos;
        std::string motivo;  // after "O arquivo <file> "
    };
    const Caso casos[] = {
        {"vazio", "", std::nullopt, {}, "está vazio"},
        {"só a marca de UTF-8", "\xEF\xBB\xBF", std::nullopt, {}, "está vazio"},
        {"UTF-16", std::string("\xFF\xFE" "a\0;\0b\0", 8), std::nullopt, {},
         "está em UTF-16: o sistema lê apenas arquivos em UTF-8, Windows-1252 ou ISO-8859-1"},
        {"UTF-16 big-endian", std::string("\xFE\xFF\0a", 4), std::nullopt, {},
         "está em UTF-16: o sistema lê apenas arquivos em UTF-8, Windows-1252 ou ISO-8859-1"},
        {"UTF-32", std::string("\xFF\xFE\0\0a\0\0\0", 8), std::nullopt, {},
         "está em UTF-32: o sistema lê apenas arquivos em UTF-8, Windows-1252 ou ISO-8859-1"},
        {"aspas sem fim", "a;b\nc;\"aberto\nmais\n", std::nullopt, {{1, {"a", "b"}}},
         "termina dentro de um campo entre aspas aberto na linha 2"},
        {"UTF-8 inválido", "ok\nJos\xE9\n", TCodificacaoTexto::Utf8, {{1, {"ok"}}},
         "tem na linha 2 o byte 0xE9, que não é texto em UTF-8"},
        {"UTF-8 truncado", "ok\nJos\xC3\n", TCodificacaoTexto::Utf8, {{1, {"ok"}}},
         "tem na linha 2 o byte 0xC3, que não é texto em UTF-8"},
        {"Windows-1252 indefinido", "ok\na\x81\n", TCodificacaoTexto::Windows1252, {{1, {"ok"}}},
         "tem na linha 2 o byte 0x81, que não é texto em Windows-1252 (ANSI)"},
        {"UTF-8 e depois outra", "Jos\xC3\xA9\nJo\xE3o\n", std::nullopt, {{1, {"José"}}},
         "mistura codificações: a linha 2 não está em UTF-8, como a linha 1"},
        {"marca de UTF-8 e depois outra", "\xEF\xBB\xBFok\nJo\xE3o\n", std::nullopt, {{1, {"ok"}}},
         "mistura codificações: a linha 2 não está em UTF-8, como indica a marca no início do arquivo"},
        {"Latin-1 e depois UTF-8", "Jo\xE3o\nJos\xC3\xA9\n", std::nullopt, {{1, {"João"}}},
         "mistura codificações: a linha 2 não está em ISO-8859-1 (Latin-1), como a linha 1"},
        {"byte nulo", std::string("a;b\nc\0d\n", 8), std::nullopt, {{1, {"a", "b"}}},
         "tem um byte nulo na linha 2: não é um arquivo de texto"},
        {"linhas demais", "a\nb\nc\nd\n", std::nullopt, {{1, {"a"}}, {2, {"b"}}, {3, {"c"}}},
         "excede o limite de 3 linhas na linha 4"},
        {"linha em branco demais", "a\nb\nc\n\n", std::nullopt, {{1, {"a"}}, {2, {"b"}}, {3, {"c"}}},
         "excede o limite de 3 linhas na linha 4"},
        {"campos demais", "a;b;c\na;b;c;d\n", std::nullopt, {{1, {"a", "b", "c"}}},
         "excede o limite de 3 campos por registro na linha 2"},
        {"linha longa demais", "0123456789abcdef\n0123456789abcdefg\n", std::nullopt, {{1, {"0123456789abcdef"}}},
         "excede o limite de 16 bytes por linha na linha 2"},
        {"bytes demais", std::string(41, ';'), std::nullopt, {}, "excede o limite de 40 bytes"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        const fs::path arquivo = Grava(c.conteudo);
        const LidoDelimitado lido = LeDelimitado(arquivo, {';', '"', c.codificacao}, limites);
        EXPECT_EQ(lido.registros, c.lidos);
        EXPECT_EQ(lido.recusa, "O arquivo " + arquivo.string() + " " + c.motivo);
    }
    // at the limits: 3 lines of 16 bytes and 3 fields (16 + 1 + 16 + 1 + 5 = 39 bytes)
    const LidoDelimitado noLimite = LeDelimitado(Grava("0123456789abcdef\n0123456789abcdef\na;b;c"), {}, limites);
    EXPECT_EQ(noLimite.recusa, "");
    EXPECT_EQ(noLimite.registros.size(), 3u);
}

// A source that serves one endless line, counting what it served.
class LinhaSemFimDelimitada : public std::streambuf {
public:
    uint64_t servidos = 0;

protected:
    int_type underflow() override {
        bloco_.assign(4096, 'x');
        setg(bloco_.data(), bloco_.data(), bloco_.data() + bloco_.size());
        servidos += bloco_.size();
        return traits_type::to_int_type('x');
    }

private:
    std::string bloco_;
};

// A 10 MB line over a 1 MB cap is refused by its line; the reader never holds it whole, it stops
// after the cap and a block.
TEST_F(LeitorDelimitadoTest, ALongLineIsRefusedAfterReadingTheCapAndABlock) {
    const TLimitesTexto limites{64u << 20, 100, 1u << 20, 10};
    const fs::path arquivo = Grava("a;b\n" + std::string(10u << 20, 'x') + "\n");
    const LidoDelimitado lido = LeDelimitado(arquivo, {}, limites);
    EXPECT_EQ(lido.registros, (RegistrosDelimitados{{1, {"a", "b"}}}));
    EXPECT_EQ(lido.recusa, "O arquivo " + arquivo.string() + " excede o limite de 1 MB por linha na linha 2");

    LinhaSemFimDelimitada fonte;
    std::istream origem(&fonte);
    TLeitorDelimitado leitor(origem, "sem-fim.csv", {}, limites);
    try {
        leitor.Proximo();
        ADD_FAILURE() << "read";
    } catch (const ETextFileLimit& e) {
        EXPECT_EQ(std::string(e.what()), "O arquivo sem-fim.csv excede o limite de 1 MB por linha na linha 1");
        EXPECT_EQ(e.Line(), 1u);
    }
    EXPECT_LE(fonte.servidos, (1u << 20) + (64u << 10) + 4096u);
}

// A source that does not tell its size (a text in memory, a pipe) is held to the byte cap as it is
// read; one that cannot be opened is a plain Error.
TEST_F(LeitorDelimitadoTest, ASourceWithoutASizeIsHeldToTheByteCapAsItIsRead) {
    std::istringstream grande(std::string(100, 'x') + "\n");
    try {
        TLeitorDelimitado leitor(grande, "memoria.csv", {}, {64, 10, 1000, 10});
        ADD_FAILURE() << "opened";
    } catch (const ETextFileLimit& e) {
        EXPECT_EQ(std::string(e.what()), "O arquivo memoria.csv excede o limite de 64 bytes na linha 1");
    }
    std::istringstream pequeno("1;2\n");
    TLeitorDelimitado leitor(pequeno, "memoria.csv", {}, {64, 10, 1000, 10});
    ASSERT_TRUE(leitor.Proximo());
    EXPECT_EQ(leitor.Campos(), (std::vector<std::string>{"1", "2"}));
    EXPECT_FALSE(leitor.Proximo());
    EXPECT_THROW(TLeitorDelimitado(pasta_ / "falta.csv", {}, kFolgadoDelimitado), Error);
}

}  // namespace
}  // namespace pm
