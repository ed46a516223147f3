#pragma once
#include "platform/vekcontrols2/TevtPadraoVEK.h"
#include "platform/vekcontrols2/TipoEventoESocial.h"

namespace pm {

// Generator of the end of a worker without an employment bond (S-2399); the event date is the termination date.
class TevtTSVTerminoZorel : public TevtPadraoVEK {
public:
    using TevtPadraoVEK::TevtPadraoVEK;

protected:
    int TipoEvento() const override { return kEvtS2399; }
    std::string NomeEvento() const override { return "S2399"; }
};

}  // namespace pm
