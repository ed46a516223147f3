#pragma once
#include "platform/vekcontrols2/TevtPadraoVEK.h"
#include "platform/vekcontrols2/TipoEventoESocial.h"

namespace pm {

// Generator of a change of a worker's registration (S-2205): his personal data and dependants as
// they stand at the competence of FDataEvento, the date of the change.
class TevtAltCadastralZorel : public TevtPadraoVEK {
public:
    using TevtPadraoVEK::TevtPadraoVEK;

protected:
    int TipoEvento() const override { return kEvtS2205; }
    std::string NomeEvento() const override { return "S2205"; }
    int Gera(Transaction& t, const Solicitacao& pedido) override;
};

}  // namespace pm
