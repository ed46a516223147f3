#pragma once
#include <string>

#include "platform/ui/TMemo.h"
#include "platform/vekcontrols/TfrSimples_VEK.h"

namespace pm {

// The XML of one event of the log, read-only, as it was generated.
class TfrXmlEventoESocial : public TfrSimples_VEK {
public:
    TfrXmlEventoESocial(TComponent* owner, const std::string& titulo, const std::string& xml);

    TMemo* mmXml;
};

}  // namespace pm
