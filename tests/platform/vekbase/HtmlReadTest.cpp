/*
 * Feeds TLeitorHtml pages held in strings and checks what can be read back: form fields, node
 * texts, attributes and the encoding used. A reader takes the page, a name that its messages
 * repeat, a size limit in bytes and, optionally, a charset known to the caller; queries then run
 * on the finished object. A field, node or attribute that is absent comes back as nullopt, whereas
 * a page or expression that cannot be used raises EHtmlError, whose text is compared in full. The
 * last tests show that nothing is fetched and that a page nested too deeply is refused as a whole.
 */
#include <arpa/inet.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <string>

#include "platform/vekbase/EHtmlError.h"
#include "platform/vekbase/TLeitorHtml.h"

namespace pm {
namespace local_platform_vekbase_HtmlReadTest {
namespace {

// 1,048,576 bytes, which has room even for the 100,000 nested divs of the last test (about 500,000
// bytes), so that page is refused for its depth and not for its size.
constexpr uint64_t kFolga = 1u << 20;

// Keeps the order and number of the nodes, so comparing the result also checks document order and
// that none is missing.
std::vector<std::string> Textos(const std::vector<TNoHtml>& nos) {
    std::vector<std::string> textos;
    for (const TNoHtml& no : nos) textos.push_back(no.Texto());
    return textos;
}

// A portal's login page as such pages come: tags left open, a stray end tag, attributes without
// quotes, a script that writes into the form.
constexpr const char* kLogin = R"(<!DOCTYPE html>
<html><head><title> Acesso&nbsp;ao   portal </title>
<style>.x { content: "estilo" }</style>
<script>document.write("<input name='token' value='do script'>");</script>
</head><body>
<div id=topo><p>Bem-vindo</div></div>
<form id=login method=post action="/entrar?x=1&amp;y=2">
  <input type=hidden name=javax.faces.ViewState value="-123:456">
  <input type="hidden" name="token" value='a&amp;b "c"'>
  <input name=vazio>
  <input name=usuario value=joao disabled>
  <label>Senha<br>de acesso<input type=password name=senha></label>
</form>
<table id=guias>
  <tr><th>Competência<th>Valor
  <tr><td>03/2026<td>R$&nbsp;1.234,56
  <tr><td>04/2026</td><td>
        R$   99,90  <script>var total = 1;</script></td></tr>
</table>
</body></html>)";

TEST(HtmlReadTest, AFormsFieldsAndATablesCellsFromBrokenMarkup) {
    const TLeitorHtml pagina(kLogin, "https://portal/login", kFolga);
    EXPECT_EQ(pagina.ValorCampo("javax.faces.ViewState"), "-123:456");
    EXPECT_EQ(pagina.ValorCampo("token"), "a&b \"c\"") << "the page's own field, not what its script would write";
    EXPECT_EQ(pagina.ValorCampo("vazio"), "") << "a field without a value";
    EXPECT_EQ(pagina.ValorCampo("usuario"), "joao");
    // nullopt sets a missing field apart from one that is there without a value, such as vazio,
    // which gives an empty string.
    EXPECT_EQ(pagina.ValorCampo("captcha"), std::nullopt) << "no such field";
    // Pasted into an expression, the quote and bracket in this name would end the comparison and
    // select the title as well.
    EXPECT_EQ(pagina.ValorCampo("'] | //title | //x[@a='"), std::nullopt) << "a name is compared, never run as XPath";

    // A run of spaces, line breaks and non-breaking spaces becomes one space, and the ends are
    // trimmed. In the label below, the br also separates two words.
    EXPECT_EQ(pagina.Texto("//title"), "Acesso ao portal");
    EXPECT_EQ(pagina.Texto("//div[@id='topo']"), "Bem-vindo");
    EXPECT_EQ(pagina.Texto("//label"), "Senha de acesso");
    EXPECT_EQ(pagina.Texto("//h1"), std::nullopt);
    EXPECT_EQ(pagina.Atributo("//form[@id='login']", "action"), "/entrar?x=1&y=2");
    EXPECT_EQ(pagina.Atributo("//form[@id='login']", "target"), std::nullopt);
    EXPECT_EQ(pagina.Atributo("//form[@id='falta']", "action"), std::nullopt);
    const std::vector<TNoHtml> cabeca = pagina.Nos("//head");
    ASSERT_EQ(cabeca.size(), 1u);
    EXPECT_EQ(cabeca[0].Texto(), "Acesso ao portal") << "what style and script hold is no text";

    const std::vector<TNoHtml> linhas = pagina.Nos("//table[@id='guias']//tr");
    // The row and cell tags left open in the page are closed by the parser, which gives three rows
    // of two cells.
    ASSERT_EQ(linhas.size(), 3u);
    std::vector<std::vector<std::string>> celulas;
    for (const TNoHtml& linha : linhas) {
        EXPECT_EQ(linha.Nome(), "tr");
        celulas.push_back(Textos(linha.Filhos()));
    }
    EXPECT_EQ(celulas, (std::vector<std::vector<std::string>>{
                           {"Competência", "Valor"}, {"03/2026", "R$ 1.234,56"}, {"04/2026", "R$ 99,90"}}));
    // what an expression selects may be attributes or text
    EXPECT_EQ(Textos(pagina.Nos("//input[@type='hidden']/@name")),
              (std::vector<std::string>{"javax.faces.ViewState", "token"}));
    EXPECT_EQ(pagina.Nos("//input/@value")[0].Nome(), "value");
    // td[1] is the first td of each row; the header row has only th cells and adds nothing.
    EXPECT_EQ(Textos(pagina.Nos("//td[1]/text()")), (std::vector<std::string>{"03/2026", "04/2026"}));
}

TEST(HtmlReadTest, ThePagesCharsetOrTheCallersIsReadIntoUtf8) {
    // "Competência – março" in each page's bytes: ê E9 / C3 AA, the en dash 96 in Windows-1252
    // (E2 80 93 in UTF-8), ç E7 / C3 A7
    const std::string latino = "<p>Compet\xEAncia \x96 mar\xE7o</p>";
    const std::string utf8 = "<p>Compet\xC3\xAAncia \xE2\x80\x93 mar\xC3\xA7o</p>";
    const std::string esperado = "Compet\xC3\xAAncia \xE2\x80\x93 mar\xC3\xA7o";
    const struct {
        std::string pagina;
        // The charset passed by the caller, empty for none. It is used when the page declares none
        // or one that is not known. With no charset from either, bytes that form valid UTF-8 are
        // read as such and others as windows-1252.
        const char* doChamador;
        // The encoding really used. ISO-8859-1 becomes windows-1252, where byte 96 is the en dash
        // of the expected text; in ISO-8859-1 it is a control character.
        const char* codificacao;
    } casos[] = {
        {"<html><head><meta charset=\"ISO-8859-1\"></head><body>" + latino, "", "windows-1252"},
        {"<html><head><META HTTP-EQUIV=\"Content-Type\" CONTENT=\"text/html; charset=windows-1252\"><body>" + latino, "",
         "windows-1252"},
        {"<html><body>" + latino, "ISO-8859-1", "windows-1252"},                    // said by the answer's header
        {"<meta charset='utf-8'><body>" + utf8, "ISO-8859-1", "utf-8"},             // the page's word first
        {"<meta charset=x-desconhecido><body>" + latino, "windows-1252", "windows-1252"},
        {"<html><body>" + utf8, "", "utf-8"},                                     // nothing said: as the bytes are
        {"<html><body>" + latino, "", "windows-1252"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.pagina);
        const TLeitorHtml pagina(c.pagina, "consulta", kFolga, c.doChamador);
        EXPECT_EQ(pagina.Texto("//p"), esperado);
        EXPECT_EQ(pagina.Codificacao(), c.codificacao);
    }
    // A declared UTF-8 is binding: one bad byte refuses the page, with no fallback to windows-1252
    // as for an undeclared one. An unknown name from the caller is refused too, whereas the
    // unknown name in the page's meta above gave way to the caller's.
    const struct {
        std::string pagina;
        const char* doChamador;
        const char* mensagem;
    } recusas[] = {
        {"<p>x</p>", "klingon-8", "A página consulta não pôde ser lida: a codificação \"klingon-8\" não é conhecida."},
        // "<meta charset=utf-8>" is 20 bytes and "<p>" 3: the lone E9 of "é" is at 23 from 0
        {"<meta charset=utf-8><p>\xE9</p>", "", "A página consulta foi recusada: é dita UTF-8, mas o byte 23 não é UTF-8."},
        {"<p>\xE9</p>", "UTF-8", "A página consulta foi recusada: é dita UTF-8, mas o byte 3 não é UTF-8."},
    };
    for (const auto& c : recusas) {
        try {
            TLeitorHtml(c.pagina, "consulta", kFolga, c.doChamador);
            ADD_FAILURE() << c.pagina << " was read";
        } catch (const EHtmlError& e) {
            EXPECT_STREQ(e.what(), c.mensagem);
        }
    }
}

TEST(HtmlReadTest, BadExpressionsAndPagesOverTheLimitAreRefusedByName) {
    const std::string corpo = "<html><body><p>ok</p></body></html>";
    EXPECT_EQ(TLeitorHtml(corpo, "resposta", corpo.size()).Texto("//p"), "ok") << "a page exactly at its limit";
    const struct {
        std::string pagina;
        // corpo is 35 bytes long, so size() - 1 gives the 34 that the first message names.
        uint64_t limite;
        const char* xpath;
        const char* mensagem;
    } casos[] = {
        {corpo, corpo.size() - 1, "//p", "A página resposta foi recusada: passa de 34 bytes."},
        {std::string(), kFolga, "//p", "A página resposta está vazia ou não pôde ser lida."},
        {corpo, kFolga, "//p[", "A expressão XPath \"//p[\" não é válida."},
        {corpo, kFolga, "count(//p)", "A expressão XPath \"count(//p)\" não seleciona nós da página."},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.xpath);
        // The capture starts before the parse, so messages from reading the page count too. It is
        // ended in each pass, since gtest allows one stderr capture at a time.
        testing::internal::CaptureStderr();
        try {
            // Construction and query share the try, so a refusal may come from either. count(//p)
            // is valid XPath but yields a number, not nodes.
            TLeitorHtml(c.pagina, "resposta", c.limite).Nos(c.xpath);
            ADD_FAILURE() << "not refused";
        } catch (const EHtmlError& e) {
            EXPECT_STREQ(e.what(), c.mensagem);
        }
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "") << "libxml2 says nothing of its own to the process";
    }
}

TEST(HtmlReadTest, NothingThePageReferencesIsFetched) {
    // a server that would see any fetch: nothing may connect to it
    const int servidor = socket(AF_INET, SOCK_STREAM, 0);
    ASSERT_GE(servidor, 0);
    sockaddr_in endereco{};
    endereco.sin_family = AF_INET;
    endereco.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // The port is still 0 here, so the system picks a free one; getsockname below reads it back
    // for the URLs.
    ASSERT_EQ(bind(servidor, reinterpret_cast<sockaddr*>(&endereco), sizeof endereco), 0);
    // On a listening socket the system completes a connection by itself and queues it, so the
    // accept at the end would still find an earlier one.
    ASSERT_EQ(listen(servidor, 8), 0);
    socklen_t tamanho = sizeof endereco;
    ASSERT_EQ(getsockname(servidor, reinterpret_cast<sockaddr*>(&endereco), &tamanho), 0);
    const std::string url = "http://127.0.0.1:" + std::to_string(ntohs(endereco.sin_port));
    const std::string pagina =
        "<!DOCTYPE html PUBLIC \"-//W3C//DTD HTML 4.01//EN\" \"" + url + "/dtd\">"
        "<html><head><base href=\"" + url + "/\"><link rel=stylesheet href=\"" + url + "/css\">"
        "<script src=\"" + url + "/js\"></script></head><body onload=\"fetch('" + url + "/onload')\">"
        "<img src=\"" + url + "/img\"><iframe src=\"" + url + "/frame\"></iframe><p>&amp;&eacute;&nbsp;x</p></body></html>";
    {
        // The reader lives in its own block, so the check below also covers whatever its
        // destructor does.
        const TLeitorHtml leitor(pagina, "pagina", kFolga);
        EXPECT_EQ(leitor.Texto("//p"), "&\xC3\xA9 x");
        EXPECT_EQ(leitor.Atributo("//img", "src"), url + "/img");
    }
    // Without O_NONBLOCK, accept would block when nothing has connected, which is the expected
    // case.
    fcntl(servidor, F_SETFL, O_NONBLOCK);
    EXPECT_LT(accept(servidor, nullptr, nullptr), 0) << "the reader connected to " << url;
    close(servidor);
}

TEST(HtmlReadTest, APageNestedPastTheParsersDepthIsRefusedNotCutShort) {
    const auto aninhada = [](int niveis) {
        std::string pagina = "<html><body>";
        for (int i = 0; i < niveis; ++i) pagina += "<div>";
        return pagina + "\n<p>fundo</p><p>fim</p>";
    };
    // html and body are two levels: 250 divs more are within libxml2's 256
    EXPECT_EQ(TLeitorHtml(aninhada(250), "pagina", kFolga).Texto("//body"), "fundo fim");
    for (const int niveis : {300, 100000}) {
        SCOPED_TRACE(niveis);
        try {
            TLeitorHtml(aninhada(niveis), "pagina", kFolga);
            ADD_FAILURE() << "a page the parser stopped in was taken";
        } catch (const EHtmlError& e) {
            EXPECT_STREQ(e.what(), "A página pagina foi recusada: a leitura parou na linha 1 (Excessive depth in document: 256 use "
                                   "XML_PARSE_HUGE option).");
        }
    }
}

}  // namespace
}  // namespace local_platform_vekbase_HtmlReadTest
}  // namespace pm
