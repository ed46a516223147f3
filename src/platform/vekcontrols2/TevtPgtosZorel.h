#pragma once
#include "platform/vekcontrols2/TevtPadraoVEK.h"
#include "platform/vekcontrols2/TipoEventoESocial.h"

namespace pm {

// Generator of the payment (S-1210) of an employee's stored normal payroll of the competence
// FReferencia: its payment date and net pay, the statement it pays (the remuneration's, or the
// termination's in a month with a termination) and, for the income tax, his IRRF dependants and
// their deduction. The event belongs to the month of the payment date.
class TevtPgtosZorel : public TevtPadraoVEK {
public:
    using TevtPadraoVEK::TevtPadraoVEK;

protected:
    int TipoEvento() const override { return kEvtS1210; }
    std::string NomeEvento() const override { return "S1210"; }
    int Gera(Transaction& t, const Solicitacao& pedido) override;
};

}  // namespace pm
