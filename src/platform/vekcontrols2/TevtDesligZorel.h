#pragma once
#include "platform/vekcontrols2/TevtPadraoVEK.h"
#include "platform/vekcontrols2/TipoEventoESocial.h"

namespace pm {

// Generator of the termination of an employee with an employment bond (S-2299); the event date is the termination date.
class TevtDesligZorel : public TevtPadraoVEK {
public:
    using TevtPadraoVEK::TevtPadraoVEK;

protected:
    int TipoEvento() const override { return kEvtS2299; }
    std::string NomeEvento() const override { return "S2299"; }
};

}  // namespace pm
