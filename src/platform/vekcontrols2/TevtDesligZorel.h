#pragma once
#include "platform/vekcontrols2/TevtPadraoVEK.h"
#include "platform/vekcontrols2/TipoEventoESocial.h"

namespace pm {

// Generator of the termination of an employee with an employment bond (S-2299), with the pay items
// of the month's stored normal payroll as its termination statement. It generates only when the
// employee has a termination in the competence (FReferencia, else the event date's) and a category
// with a bond: the screens may ask on every save.
class TevtDesligZorel : public TevtPadraoVEK {
public:
    using TevtPadraoVEK::TevtPadraoVEK;

protected:
    int TipoEvento() const override { return kEvtS2299; }
    std::string NomeEvento() const override { return "S2299"; }
    int Gera(Transaction& t, const Solicitacao& pedido) override;
};

}  // namespace pm
