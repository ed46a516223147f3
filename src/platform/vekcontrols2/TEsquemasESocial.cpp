#include "platform/vekcontrols2/TEsquemasESocial.h"

#include <libxml/parser.h>
#include <libxml/tree.h>
#include <libxml/xmlschemas.h>

#include <cstdlib>
#include <map>
#include <memory>
#include <mutex>
#include <regex>

#include "platform/core/Error.h"
#include "platform/vekcontrols2/TEventoXml.h"

namespace pm {
namespace {

// A parsed schema and the document it was parsed from (the schema points into it).
struct Esquema {
    xmlDocPtr doc = nullptr;
    xmlSchemaPtr schema = nullptr;
    ~Esquema() {
        if (schema) xmlSchemaFree(schema);
        if (doc) xmlFreeDoc(doc);
    }
};

// The events are generated and validated unsigned: the signature is added with the employer's
// certificate when they are sent. The schema's required signature is made optional for that.
void SignaturaOpcional(xmlNodePtr no) {
    for (xmlNodePtr c = no; c != nullptr; c = c->next) {
        if (c->type != XML_ELEMENT_NODE) continue;
        if (xmlStrEqual(c->name, BAD_CAST "element")) {
            xmlChar* ref = xmlGetProp(c, BAD_CAST "ref");
            if (ref != nullptr && xmlStrEqual(ref, BAD_CAST "ds:Signature"))
                xmlSetProp(c, BAD_CAST "minOccurs", BAD_CAST "0");
            xmlFree(ref);
        }
        SignaturaOpcional(c->children);
    }
}

void IgnoraMensagem(void*, const char*, ...) {}

std::unique_ptr<Esquema> Carrega(const std::filesystem::path& arquivo) {
    auto esquema = std::make_unique<Esquema>();
    esquema->doc = xmlReadFile(arquivo.c_str(), nullptr, XML_PARSE_NONET);
    if (esquema->doc == nullptr) throw Error("o esquema do eSocial " + arquivo.string() + " não pôde ser lido");
    SignaturaOpcional(xmlDocGetRootElement(esquema->doc));
    xmlSchemaParserCtxtPtr parser = xmlSchemaNewDocParserCtxt(esquema->doc);
    xmlSchemaSetParserErrors(parser, IgnoraMensagem, IgnoraMensagem, nullptr);
    esquema->schema = xmlSchemaParse(parser);
    xmlSchemaFreeParserCtxt(parser);
    if (esquema->schema == nullptr) throw Error("o esquema do eSocial " + arquivo.string() + " é inválido");
    return esquema;
}

const Esquema& EsquemaDe(const std::string& leiaute) {
    static std::mutex guarda;
    static std::map<std::string, std::unique_ptr<Esquema>> carregados;
    std::lock_guard lock(guarda);
    auto& esquema = carregados[leiaute];
    if (!esquema) esquema = Carrega(TEsquemasESocial::Pasta() / (leiaute + ".xsd"));
    return *esquema;
}

// "eSocial/evtTabRubrica/infoRubrica/..." of an element.
std::string Caminho(xmlNodePtr no) {
    std::string caminho;
    for (xmlNodePtr n = no; n != nullptr && n->type == XML_ELEMENT_NODE; n = n->parent)
        caminho = reinterpret_cast<const char*>(n->name) + (caminho.empty() ? "" : "/" + caminho);
    return caminho;
}

// The validator's messages as a clerk reads them; one it does not know stays as it came.
struct Traducao {
    std::regex de;
    const char* para;
};
const std::vector<Traducao>& Traducoes() {
    static const std::vector<Traducao> traducoes{
        {std::regex(R"(^Element '([^']+)': This element is not expected\. Expected is one of \( (.+) \)\.$)"),
         "o elemento $1 não era esperado aí; o leiaute pede um destes: $2"},
        {std::regex(R"(^Element '([^']+)': This element is not expected\. Expected is \( (.+) \)\.$)"),
         "o elemento $1 não era esperado aí; o leiaute pede $2"},
        {std::regex(R"(^Element '([^']+)': This element is not expected\.$)"), "o elemento $1 não era esperado aí"},
        {std::regex(R"(^Element '([^']+)': Missing child element\(s\)\. Expected is one of \( (.+) \)\.$)"),
         "falta em $1 um destes elementos: $2"},
        {std::regex(R"(^Element '([^']+)': Missing child element\(s\)\. Expected is \( (.+) \)\.$)"),
         "falta em $1 o elemento $2"},
        {std::regex(R"(^Element '([^']+)': \[facet 'pattern'\] The value '([^']*)' is not accepted by the pattern '(.*)'\.$)"),
         "o valor '$2' de $1 não tem o formato do leiaute ($3)"},
        {std::regex(R"(^Element '([^']+)': \[facet 'enumeration'\] The value '([^']*)' is not an element of the set \{(.*)\}\.$)"),
         "o valor '$2' de $1 não é um dos aceitos ($3)"},
        {std::regex(R"(^Element '([^']+)': \[facet 'maxLength'\] The value (?:'[^']*' )?has a length of '(\d+)'.*'(\d+)'\.$)"),
         "o valor de $1 tem $2 caracteres; o leiaute aceita no máximo $3"},
        {std::regex(R"(^Element '([^']+)': \[facet 'minLength'\] The value (?:'[^']*' )?has a length of '(\d+)'.*'(\d+)'\.$)"),
         "o valor de $1 tem $2 caracteres; o leiaute pede no mínimo $3"},
        {std::regex(R"(^Element '([^']+)': \[facet 'length'\] The value (?:'[^']*' )?has a length of '(\d+)'.*'(\d+)'\.$)"),
         "o valor de $1 tem $2 caracteres; o leiaute pede exatamente $3"},
        {std::regex(R"(^Element '([^']+)': \[facet '(\w+)'\] The value '([^']*)' .*$)"),
         "o valor '$3' de $1 está fora do limite $2 do leiaute"},
        {std::regex(R"(^Element '([^']+)': '([^']*)' is not a valid value of the (?:local )?atomic type '([^']*)'\.$)"),
         "o valor '$2' de $1 não é válido ($3)"},
    };
    return traducoes;
}

std::string Traduz(std::string mensagem) {
    for (const Traducao& t : Traducoes())
        if (std::regex_match(mensagem, t.de)) return std::regex_replace(mensagem, t.de, t.para);
    return mensagem;
}

void Coleta(void* dados, xmlErrorPtr erro) {
    auto& problemas = *static_cast<std::vector<TProblemaEsquema>*>(dados);
    static const std::regex kNamespace(R"(\{https?://[^}]*\})");
    std::string mensagem = erro->message ? std::regex_replace(erro->message, kNamespace, "") : "erro sem mensagem";
    while (!mensagem.empty() && (mensagem.back() == '\n' || mensagem.back() == ' ')) mensagem.pop_back();
    problemas.push_back({Caminho(static_cast<xmlNodePtr>(erro->node)), Traduz(std::move(mensagem))});
}

}  // namespace

std::filesystem::path TEsquemasESocial::Pasta() {
    if (const char* pasta = std::getenv("PM_ESOCIAL_XSD_DIR"); pasta != nullptr && *pasta != '\0') return pasta;
    const std::filesystem::path instalada = PM_ESOCIAL_XSD_INSTALADO;
    if (std::filesystem::exists(instalada / "tipos.xsd")) return instalada;
    return PM_ESOCIAL_XSD_DIR;
}

std::vector<TProblemaEsquema> TEsquemasESocial::Valida(const TEventoXml& evento) {
    const Esquema& esquema = EsquemaDe(evento.Leiaute());
    std::vector<TProblemaEsquema> problemas;
    xmlSchemaValidCtxtPtr validador = xmlSchemaNewValidCtxt(esquema.schema);
    xmlSchemaSetValidStructuredErrors(validador, Coleta, &problemas);
    const int resultado = xmlSchemaValidateDoc(validador, evento.Documento());
    xmlSchemaFreeValidCtxt(validador);
    if (resultado != 0 && problemas.empty()) problemas.push_back({"eSocial", "o validador recusou o evento sem dizer onde"});
    return problemas;
}

}  // namespace pm
