#include "platform/vekbase/TLeitorHtml.h"

#include <fmt/format.h>
#include <libxml/HTMLparser.h>
#include <libxml/encoding.h>
#include <libxml/parser.h>
#include <libxml/xpath.h>

#include <algorithm>
#include <cctype>
#include <climits>
#include <cstring>
#include <memory>

#include "platform/vekbase/ByteSizeText.h"
#include "platform/vekbase/EHtmlError.h"

namespace pm {

namespace {

void HtmlIniciaLibxml() {
    // Safe to call more than once, from any library; the magic static makes the first call one.
    static const bool iniciado = (xmlInitParser(), true);
    (void)iniciado;
}

std::string HtmlMinusculas(std::string_view texto) {
    std::string s(texto);
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

// The charset a `meta` of the page's head declares (<meta charset="..."> or the http-equiv
// Content-Type's "charset="), lower case; "" when none does.
std::string HtmlCharsetDeclarado(std::string_view pagina) {
    const std::string minusculas = HtmlMinusculas(pagina);
    const std::string_view cabeca(minusculas.data(), std::min(minusculas.find("<body"), minusculas.size()));
    for (size_t p = cabeca.find("<meta"); p != std::string_view::npos; p = cabeca.find("<meta", p + 5)) {
        const std::string_view tag = cabeca.substr(p, cabeca.find('>', p) - p);
        const size_t charset = tag.find("charset");
        if (charset == std::string_view::npos) continue;
        size_t i = charset + 7;
        while (i < tag.size() && std::isspace(static_cast<unsigned char>(tag[i]))) ++i;
        if (i >= tag.size() || tag[i] != '=') continue;
        ++i;
        while (i < tag.size() && (std::isspace(static_cast<unsigned char>(tag[i])) || tag[i] == '"' || tag[i] == '\'')) ++i;
        size_t fim = i;
        while (fim < tag.size() && (std::isalnum(static_cast<unsigned char>(tag[fim])) || std::strchr("-_.:", tag[fim]) != nullptr) &&
               tag[fim] != '\0')
            ++fim;
        if (fim > i) return std::string(tag.substr(i, fim - i));
    }
    return {};
}

// The name libxml2 is to read the page in: Latin-1 as Windows-1252 (the bytes 0x80-0x9F of pages
// that say ISO-8859-1 are Windows-1252's dashes and quotes); "" when libxml2 has no such charset.
std::string HtmlCharsetConhecido(std::string_view nome) {
    std::string charset = HtmlMinusculas(nome);
    if (charset == "iso-8859-1" || charset == "iso8859-1" || charset == "latin1" || charset == "l1" ||
        charset == "iso_8859-1" || charset == "cp1252")
        charset = "windows-1252";
    if (charset == "utf8") charset = "utf-8";
    xmlCharEncodingHandlerPtr handler = xmlFindCharEncodingHandler(charset.c_str());
    if (handler == nullptr) return {};
    xmlCharEncCloseFunc(handler);
    return charset;
}

// Where the first byte is that does not belong to a UTF-8 sequence; npos when all do.
size_t HtmlForaDeUtf8(std::string_view texto) {
    for (size_t i = 0; i < texto.size();) {
        const auto c = static_cast<unsigned char>(texto[i]);
        const size_t n = c < 0x80 ? 1 : (c >> 5) == 6 && c >= 0xC2 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 && c <= 0xF4 ? 4 : 0;
        if (n == 0 || i + n > texto.size()) return i;
        for (size_t k = 1; k < n; ++k) {
            if ((static_cast<unsigned char>(texto[i + k]) & 0xC0) != 0x80) return i;
        }
        i += n;
    }
    return std::string_view::npos;
}

struct HtmlContextoXPath {
    void operator()(xmlXPathContext* contexto) const { xmlXPathFreeContext(contexto); }
};
struct HtmlResultadoXPath {
    void operator()(xmlXPathObject* resultado) const { xmlXPathFreeObject(resultado); }
};

// XPath tells its errors to the context's handler, else to the process's: this one keeps them
// there (the refusal names the expression).
void HtmlCalaErroXPath(void*, xmlError*) {}

struct HtmlDocumento {
    void operator()(xmlDoc* documento) const { xmlFreeDoc(documento); }
};
struct HtmlContextoLeitura {
    void operator()(htmlParserCtxt* contexto) const { htmlFreeParserCtxt(contexto); }
};

}  // namespace

TLeitorHtml::TLeitorHtml(std::string_view pagina, std::string_view origem, uint64_t limiteBytes, std::string_view codificacao)
    : origem_(origem) {
    if (pagina.size() > limiteBytes || pagina.size() > static_cast<size_t>(INT_MAX))
        throw EHtmlError(fmt::format("A página {} foi recusada: passa de {}.", origem_, ByteSizeText(limiteBytes)));
    HtmlIniciaLibxml();
    std::string charset;
    if (const std::string declarado = HtmlCharsetDeclarado(pagina); !declarado.empty()) charset = HtmlCharsetConhecido(declarado);
    if (charset.empty() && !codificacao.empty()) {
        charset = HtmlCharsetConhecido(codificacao);
        if (charset.empty())
            throw EHtmlError(fmt::format("A página {} não pôde ser lida: a codificação \"{}\" não é conhecida.", origem_,
                                         codificacao));
    }
    // Undeclared, the page is what its bytes are: UTF-8, else the one-byte charset of the portals'
    // older pages. Declared UTF-8, bytes that are not would reach every text as they are.
    const size_t foraDeUtf8 = HtmlForaDeUtf8(pagina);
    if (charset.empty()) charset = foraDeUtf8 == std::string_view::npos ? "utf-8" : "windows-1252";
    if (charset == "utf-8" && foraDeUtf8 != std::string_view::npos)
        throw EHtmlError(fmt::format("A página {} foi recusada: é dita UTF-8, mas o byte {} não é UTF-8.", origem_, foraDeUtf8));
    const int opcoes = HTML_PARSE_RECOVER | HTML_PARSE_NONET | HTML_PARSE_NOERROR | HTML_PARSE_NOWARNING;
    const std::unique_ptr<htmlParserCtxt, HtmlContextoLeitura> leitura(htmlNewParserCtxt());
    if (!leitura) throw EHtmlError(fmt::format("Não foi possível ler a página {}.", origem_));
    std::unique_ptr<xmlDoc, HtmlDocumento> documento(htmlCtxtReadMemory(
        leitura.get(), pagina.data(), static_cast<int>(pagina.size()), origem_.c_str(), charset.c_str(), opcoes));
    if (!documento || xmlDocGetRootElement(documento.get()) == nullptr)
        throw EHtmlError(fmt::format("A página {} está vazia ou não pôde ser lida.", origem_));
    // Recovering, the parser halts only on what it will not read on (elements nested past its
    // depth limit): the document would end there, silently short of the rest of the page.
    if (leitura->disableSAX != 0) {
        std::string razao = leitura->lastError.message != nullptr ? leitura->lastError.message : "";
        while (!razao.empty() && std::isspace(static_cast<unsigned char>(razao.back()))) razao.pop_back();
        throw EHtmlError(fmt::format("A página {} foi recusada: a leitura parou na linha {} ({}).", origem_,
                                     leitura->lastError.line, razao));
    }
    codificacao_ = charset;
    documento_ = documento.release();
}

TLeitorHtml::~TLeitorHtml() { xmlFreeDoc(documento_); }

std::vector<TNoHtml> TLeitorHtml::Nos(std::string_view xpath) const {
    const std::unique_ptr<xmlXPathContext, HtmlContextoXPath> contexto(xmlXPathNewContext(documento_));
    if (!contexto) throw EHtmlError(fmt::format("Não foi possível consultar a página {}.", origem_));
    contexto->error = HtmlCalaErroXPath;
    const std::string expressao(xpath);
    const std::unique_ptr<xmlXPathObject, HtmlResultadoXPath> resultado(
        xmlXPathEval(reinterpret_cast<const xmlChar*>(expressao.c_str()), contexto.get()));
    if (!resultado)
        throw EHtmlError(fmt::format("A expressão XPath \"{}\" não é válida.", expressao));
    if (resultado->type != XPATH_NODESET)
        throw EHtmlError(fmt::format("A expressão XPath \"{}\" não seleciona nós da página.", expressao));
    std::vector<TNoHtml> nos;
    if (const xmlNodeSet* conjunto = resultado->nodesetval; conjunto != nullptr) {
        for (int i = 0; i < conjunto->nodeNr; ++i) {
            // a namespace node of the set is no node of the tree (HTML has none but by the namespace axis)
            if (conjunto->nodeTab[i]->type != XML_NAMESPACE_DECL) nos.emplace_back(conjunto->nodeTab[i]);
        }
    }
    return nos;
}

std::optional<std::string> TLeitorHtml::Texto(std::string_view xpath) const {
    const std::vector<TNoHtml> nos = Nos(xpath);
    if (nos.empty()) return std::nullopt;
    return nos.front().Texto();
}

std::optional<std::string> TLeitorHtml::Atributo(std::string_view xpath, std::string_view atributo) const {
    const std::vector<TNoHtml> nos = Nos(xpath);
    if (nos.empty()) return std::nullopt;
    return nos.front().Atributo(atributo);
}

std::optional<std::string> TLeitorHtml::ValorCampo(std::string_view nome) const {
    // compared here, not written into the expression: a name never becomes XPath
    for (const TNoHtml& campo : Nos("//input")) {
        if (campo.Atributo("name") == nome) return campo.Atributo("value").value_or("");
    }
    return std::nullopt;
}

}  // namespace pm
