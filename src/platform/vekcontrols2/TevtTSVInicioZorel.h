#pragma once
#include "platform/vekcontrols2/TevtPadraoVEK.h"
#include "platform/vekcontrols2/TipoEventoESocial.h"

namespace pm {

// Generator of the start of a worker without an employment bond (S-2300: partners, directors,
// self-employed of the payroll) from his record: personal data, dependants, category and start.
class TevtTSVInicioZorel : public TevtPadraoVEK {
public:
    using TevtPadraoVEK::TevtPadraoVEK;

protected:
    int TipoEvento() const override { return kEvtS2300; }
    std::string NomeEvento() const override { return "S2300"; }
    int Gera(Transaction& t, const Solicitacao& pedido) override;
};

}  // namespace pm
