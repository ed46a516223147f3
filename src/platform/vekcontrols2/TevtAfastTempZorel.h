#pragma once
#include "platform/vekcontrols2/TevtPadraoVEK.h"
#include "platform/vekcontrols2/TipoEventoESocial.h"

namespace pm {

// Generator of a leave of an employee (S-2230) from his stored situation that starts on FDataEvento:
// the start with the eSocial reason of its kind and, once the situation has an end, the end; or
// the enjoyment of a stored vacation (FFerias).
class TevtAfastTempZorel : public TevtPadraoVEK {
public:
    using TevtPadraoVEK::TevtPadraoVEK;

    // The reason changed between kinds the government takes as one (1 and 3): sent as a retification.
    bool FInformaRetificacao = false;
    // The leave is the employee's stored vacation enjoyed from FDataEvento (reason 15, with its end)
    // instead of a situation.
    bool FFerias = false;

protected:
    int TipoEvento() const override { return kEvtS2230; }
    std::string NomeEvento() const override { return "S2230"; }
    int Gera(Transaction& t, const Solicitacao& pedido) override;

private:
    int GeraFerias(Transaction& t, const Solicitacao& pedido);
};

}  // namespace pm
