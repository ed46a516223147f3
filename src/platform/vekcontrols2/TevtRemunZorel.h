#pragma once
#include "platform/vekcontrols2/TevtPadraoVEK.h"
#include "platform/vekcontrols2/TipoEventoESocial.h"

namespace pm {

// Generator of the remuneration of an employee in a competence (S-1200) from his stored normal
// payroll: one statement with the employee's category, his lotação and the pay items that are
// rubricas, with their quantity and value. The statement of a month with a termination is the
// termination event's (S-2299), not this one. FReferencia names the competence. For a
// self-employed contributor (ExecuteColCon_Terc(false)) the statements are his stored services.
class TevtRemunZorel : public TevtPadraoVEK {
public:
    using TevtPadraoVEK::TevtPadraoVEK;
    // The request key of an employee's remuneration of a competence: one event per month.
    static std::string Chave(int empresa, int colaborador, int competencia);

protected:
    int TipoEvento() const override { return kEvtS1200; }
    std::string NomeEvento() const override { return "S1200"; }
    int Gera(Transaction& t, const Solicitacao& pedido) override;

private:
    // The remuneration of a self-employed contributor (FCodigoTerceiro): his stored services of the
    // INSS competence, one statement each.
    int GeraAutonomo(Transaction& t, const Solicitacao& pedido);
};

}  // namespace pm
