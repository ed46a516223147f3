#pragma once
#include "platform/vekcontrols2/TevtPadraoVEK.h"
#include "platform/vekcontrols2/TipoEventoESocial.h"

namespace pm {

// Generator of the end of a worker without an employment bond (S-2399), with the pay items of the
// month's stored normal payroll as its statement. It generates only when the worker has a
// termination in the competence (FReferencia, else the event date's) and a category without a
// bond: the screens may ask on every save.
class TevtTSVTerminoZorel : public TevtPadraoVEK {
public:
    using TevtPadraoVEK::TevtPadraoVEK;

protected:
    int TipoEvento() const override { return kEvtS2399; }
    std::string NomeEvento() const override { return "S2399"; }
    int Gera(Transaction& t, const Solicitacao& pedido) override;
};

}  // namespace pm
