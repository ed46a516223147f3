/*
 * Shows the text of one event in a read-only memo, filled once in the constructor.
 */
#include "esocial/events/TfrXmlEventoESocial.h"

#include <sstream>

namespace pm {

TfrXmlEventoESocial::TfrXmlEventoESocial(TComponent* owner, const std::string& titulo, const std::string& xml)
    : TfrSimples_VEK(owner) {
    SetCaption(titulo);
    mmXml = Add<TMemo>("mmXml");
    mmXml->SetReadOnly(true);
    std::istringstream linhas(xml);
    // Splits only at existing line breaks, so XML stored without any appears as one long line.
    for (std::string linha; std::getline(linhas, linha);) mmXml->Lines().Add(linha);
}

}  // namespace pm
