#pragma once
#include <string>

#include "platform/vekcontrols2/TevtPadraoVEK.h"
#include "platform/vekcontrols2/TipoEventoESocial.h"

namespace pm {

// Generator of the admission of an employee (S-2200) from his record: personal data, dependants and
// the contract as it stands on the admission date. An admission before the employer's start of the
// non-periodic events is declared as part of the initial load.
class TevtAdmissaoZorel : public TevtPadraoVEK {
public:
    using TevtPadraoVEK::TevtPadraoVEK;

    // The mark the screens show beside a field the eSocial events fill: a filled one for a field
    // the layout requires, a ring for one it accepts empty (PNG, 12x12).
    enum class TMarcaCampo { Obrigatorio, Opcional };
    std::string CarregaImagemCampoEsocial(TMarcaCampo marca) const;

protected:
    int TipoEvento() const override { return kEvtS2200; }
    std::string NomeEvento() const override { return "S2200"; }
    int Gera(Transaction& t, const Solicitacao& pedido) override;
};

}  // namespace pm
