#pragma once
#include <filesystem>
#include <string>
#include <vector>

namespace pm {

class TEventoXml;

// A place where an event breaks its schema: the element's path ("eSocial/evtTabRubrica/...")
// and the validator's message.
struct TProblemaEsquema {
    std::string caminho;
    std::string mensagem;
    bool operator==(const TProblemaEsquema&) const = default;
};

// The official eSocial schemas, each parsed once per process on first use and shared by every
// generator (validation itself is thread-safe per call).
class TEsquemasESocial {
public:
    // The folder of the schemas: $PM_ESOCIAL_XSD_DIR, else the installed program's
    // (share/paymodule/esocial/xsd/S-1.3), else the one the build was given.
    static std::filesystem::path Pasta();
    // The problems of `evento` against the schema of its layout; empty when it is valid. Error when
    // the schema cannot be read.
    static std::vector<TProblemaEsquema> Valida(const TEventoXml& evento);
};

}  // namespace pm
