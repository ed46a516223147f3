/*
 * Builds one eSocial event as a libxml2 tree and turns it into UTF-8 text. The constructor creates
 * the document, the envelope and the event element; callers take a handle from Evento() and append
 * through it, and the typed element writers end in the text writer, which drops blank values.
 * Elements stand in the order of the calls, so callers must follow the schema's order. Handles
 * hold bare pointers into a tree that the TEventoXml frees, so they must not outlive it.
 */
#include "platform/vekcontrols2/TEventoXml.h"

#include <libxml/tree.h>

#include <fmt/format.h>

#include "platform/core/DecimalText.h"
#include "platform/core/Error.h"
#include "platform/core/Texts.h"
#include "platform/db/DbValue.h"

namespace pm {
namespace {

// The pointer lives as long as the string. A temporary passed here lasts to the end of the full
// expression, which is enough because libxml2 copies names and contents.
const xmlChar* X(const std::string& s) { return reinterpret_cast<const xmlChar*>(s.c_str()); }

}  // namespace

std::string TEventoXml::Namespace(std::string_view leiaute) {
    return fmt::format("http://www.esocial.gov.br/schema/evt/{}/v_S_01_03_00", leiaute);
}

std::string TEventoXml::FormataValor(Currency valor, int casas) {
    // The raw integer is read with four decimals. With casas = 2, 1234.565 is rounded to 1234.57,
    // formatted with a comma and leaves with a dot.
    std::string texto = FormatDecimal(valor.RoundTo(casas, RoundingRule::HalfUp).Raw(), 4, casas, false);
    for (char& c : texto)
        if (c == ',') c = '.';
    return texto;
}

TEventoXml::TEventoXml(std::string_view leiaute, std::string_view id) : leiaute_(leiaute), id_(id) {
    doc_ = xmlNewDoc(reinterpret_cast<const xmlChar*>("1.0"));
    if (doc_ == nullptr) throw std::bad_alloc();
    xmlNodePtr raiz = xmlNewDocNode(doc_, nullptr, reinterpret_cast<const xmlChar*>("eSocial"), nullptr);
    xmlDocSetRootElement(doc_, raiz);
    // Declared without a prefix, this is the default namespace; passing ns_ on to the children
    // keeps them in it.
    ns_ = xmlNewNs(raiz, X(Namespace(leiaute)), nullptr);
    xmlSetNs(raiz, ns_);
    evento_ = xmlNewChild(raiz, ns_, X(leiaute_), nullptr);
    xmlNewProp(evento_, reinterpret_cast<const xmlChar*>("Id"), X(id_));
}

TEventoXml::~TEventoXml() { xmlFreeDoc(doc_); }

TEventoXml::No TEventoXml::Evento() { return No(evento_, ns_); }

std::string TEventoXml::Texto() const {
    xmlChar* memoria = nullptr;
    int tamanho = 0;
    xmlDocDumpFormatMemoryEnc(doc_, &memoria, &tamanho, "UTF-8", 0);
    if (memoria == nullptr) throw Error("o XML do evento " + leiaute_ + " não pôde ser escrito");
    std::string texto(reinterpret_cast<const char*>(memoria), static_cast<size_t>(tamanho));
    xmlFree(memoria);
    return texto;
}

TEventoXml::No TEventoXml::No::Grupo(std::string_view nome) {
    return No(xmlNewChild(no_, ns_, X(std::string(nome)), nullptr), ns_);
}

TEventoXml::No& TEventoXml::No::Texto(std::string_view nome, std::string_view valor) {
    const std::string_view limpo = Trim(valor);
    // xmlNewTextChild escapes characters such as & in the value, which xmlNewChild would take as
    // the start of an entity.
    if (!limpo.empty()) xmlNewTextChild(no_, ns_, X(std::string(nome)), X(std::string(limpo)));
    return *this;
}

TEventoXml::No& TEventoXml::No::Texto(std::string_view nome, const DbValue& valor) {
    if (valor.IsNull()) return *this;
    return Texto(nome, valor.AsString());
}

TEventoXml::No& TEventoXml::No::Inteiro(std::string_view nome, std::optional<int64_t> valor) {
    if (valor) Texto(nome, std::to_string(*valor));
    return *this;
}

TEventoXml::No& TEventoXml::No::Inteiro(std::string_view nome, const DbValue& valor) {
    return Inteiro(nome, valor.IsNull() ? std::nullopt : std::optional<int64_t>(valor.AsInt64()));
}

TEventoXml::No& TEventoXml::No::Codigo(std::string_view nome, std::optional<int64_t> valor, int digitos) {
    // The width pads and does not cut: with 4 digits, 79 gives 0079 and 12345 stays whole.
    if (valor) Texto(nome, fmt::format("{:0{}}", *valor, digitos));
    return *this;
}

TEventoXml::No& TEventoXml::No::Data(std::string_view nome, const TDateTime_VEK& data) {
    if (!data.IsEmpty()) Texto(nome, fmt::format("{:04}-{:02}-{:02}", data.Year(), data.Month(), data.Day()));
    return *this;
}

TEventoXml::No& TEventoXml::No::Competencia(std::string_view nome, int anoMes) {
    // 202403 splits into 2024 and 03.
    if (anoMes != 0) Texto(nome, fmt::format("{:04}-{:02}", anoMes / 100, anoMes % 100));
    return *this;
}

TEventoXml::No& TEventoXml::No::Valor(std::string_view nome, Currency valor) { return Decimal(nome, valor, 2); }

TEventoXml::No& TEventoXml::No::Decimal(std::string_view nome, Currency valor, int casas) {
    return Texto(nome, FormataValor(valor, casas));
}

TEventoXml::No& TEventoXml::No::Atributo(std::string_view nome, std::string_view valor) {
    // Unlike Texto, this writes the attribute even when the value is blank.
    xmlNewProp(no_, X(std::string(nome)), X(std::string(valor)));
    return *this;
}

}  // namespace pm
