#pragma once
#include "platform/vekcontrols2/TevtPadraoVEK.h"
#include "platform/vekcontrols2/TipoEventoESocial.h"

namespace pm {

// Generator of the payments (S-1210) of an employee in one month: every statement paid in it (the
// normal payrolls, the remuneration's or the termination's, the complements of a competence and
// the agreements' complements), each with its payment date, net pay and the competence of the
// event that declared it, and, for the income tax, his IRRF dependants and the deduction taken for
// them (income of earlier years under its own tax code), and what he paid to each health-plan
// operator for himself and each dependant, as the verba details of his normal payrolls hold it per
// beneficiary (planSaude, the plan's dependants named in infoDep). The month is the one the normal payroll
// of FReferencia was paid in, or the one given by SetMesPagamento.
class TevtPgtosZorel : public TevtPadraoVEK {
public:
    using TevtPadraoVEK::TevtPadraoVEK;
    // The month of the payments (YYYYMM) asked directly; 0 (the default): the payment month of the
    // normal payroll of FReferencia (which the month given stands for when not set).
    void SetMesPagamento(int mes) {
        mesPagamento_ = mes;
        if (FReferencia == 0) FReferencia = mes;
    }

protected:
    int TipoEvento() const override { return kEvtS1210; }
    std::string NomeEvento() const override { return "S1210"; }
    int Gera(Transaction& t, const Solicitacao& pedido) override;

private:
    int mesPagamento_ = 0;
};

}  // namespace pm
