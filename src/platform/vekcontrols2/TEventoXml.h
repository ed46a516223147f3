#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/core/Currency.h"
#include "platform/core/TDateTime_VEK.h"

struct _xmlDoc;
struct _xmlNode;
struct _xmlNs;

namespace pm {

class DbValue;

// The XML of one eSocial event: the `eSocial` envelope in the namespace of the event's layout
// and the event element with its id. Values go in only through the typed writers of No, so that
// dates, competences, money and codes always have the layout's form. An absent value (empty text,
// empty date, null) writes no element: the schema says whether the element was required.
// The event is built as a libxml2 tree, though the program reads XML with pugixml (XmlRead.h),
// because TEsquemasESocial validates that very tree against the official schema
// (xmlSchemaValidateDoc on Documento()): written with another library, every event would have to
// be serialised and parsed again before it could be validated.
class TEventoXml {
public:
    class No {
    public:
        No Grupo(std::string_view nome);
        No& Texto(std::string_view nome, std::string_view valor);
        No& Texto(std::string_view nome, const std::string& valor) { return Texto(nome, std::string_view(valor)); }
        No& Texto(std::string_view nome, const char* valor) { return Texto(nome, std::string_view(valor)); }
        No& Texto(std::string_view nome, const DbValue& valor);
        No& Inteiro(std::string_view nome, std::optional<int64_t> valor);
        No& Inteiro(std::string_view nome, int valor) { return Inteiro(nome, std::optional<int64_t>(valor)); }
        No& Inteiro(std::string_view nome, const DbValue& valor);
        // A code of fixed width, zeros on the left ("0079").
        No& Codigo(std::string_view nome, std::optional<int64_t> valor, int digitos);
        No& Data(std::string_view nome, const TDateTime_VEK& data);    // YYYY-MM-DD
        No& Competencia(std::string_view nome, int anoMes);             // YYYY-MM; 0 writes nothing
        // Money: two decimals, rounded half up, dot, no thousands separator ("1234.56").
        No& Valor(std::string_view nome, Currency valor);
        // A rate or factor with `casas` decimals (the FAP: "1.0000").
        No& Decimal(std::string_view nome, Currency valor, int casas);
        No& Atributo(std::string_view nome, std::string_view valor);

    private:
        friend class TEventoXml;
        No(_xmlNode* no, _xmlNs* ns) : no_(no), ns_(ns) {}
        _xmlNode* no_;
        _xmlNs* ns_;
    };

    // `leiaute` names the event element and its schema ("evtTabRubrica"); `id` is the event id.
    TEventoXml(std::string_view leiaute, std::string_view id);
    ~TEventoXml();
    TEventoXml(const TEventoXml&) = delete;
    TEventoXml& operator=(const TEventoXml&) = delete;

    const std::string& Leiaute() const { return leiaute_; }
    const std::string& Id() const { return id_; }
    // The event element (child of the envelope).
    No Evento();
    // The document as UTF-8 text.
    std::string Texto() const;
    _xmlDoc* Documento() const { return doc_; }

    static std::string Namespace(std::string_view leiaute);
    static std::string FormataValor(Currency valor, int casas);

private:
    std::string leiaute_;
    std::string id_;
    _xmlDoc* doc_;
    _xmlNode* evento_;
    _xmlNs* ns_;
};

}  // namespace pm
