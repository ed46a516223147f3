#pragma once
#include "platform/vekcontrols2/TevtPadraoVEK.h"
#include "platform/vekcontrols2/TipoEventoESocial.h"

namespace pm {

// Generator of a change of an employee's contract (S-2206) as the contract stands on FDataEvento
// (the date of the change: a raise, a new job, a new schedule): category, salary and its unit,
// union, place of work and weekly hours.
class TevtAltContratualZorel : public TevtPadraoVEK {
public:
    using TevtPadraoVEK::TevtPadraoVEK;

protected:
    int TipoEvento() const override { return kEvtS2206; }
    std::string NomeEvento() const override { return "S2206"; }
    int Gera(Transaction& t, const Solicitacao& pedido) override;
};

}  // namespace pm
