#pragma once
#include <memory>
#include <vector>

#include "platform/paycontrols/guias/TGuiasEmitidasMGR.h"

namespace pm {

// The DARF of the income tax withheld on the payrolls paid in a month (the filter's competence is
// the payment month): 0561 for work income of employees and partners, 0588 for the self-employed
// services; due the 20th of the month after the payment (Lei 11.196/2005 art. 70 I d); one below
// R$ 10,00 waits for the next (Lei 9.430/1996 art. 68).
class TDarfEmitidosFolhaIRRFMGR : public TGuiasEmitidasMGR {
public:
    TDarfEmitidosFolhaIRRFMGR(DbContext& db, TComponent* owner, bool cad) : TGuiasEmitidasMGR(db, owner, cad) {}
    static std::unique_ptr<TDarfEmitidosFolhaIRRFMGR> CreateMGR(DbContext& db, TComponent* owner, bool cad) {
        return std::make_unique<TDarfEmitidosFolhaIRRFMGR>(db, owner, cad);
    }
    // The tax of the register the screen issues it under: the withholding on work income.
    static constexpr int kImposto = 561;

protected:
    std::vector<TGuiaEmitida> CalculaGuias(Transaction& leitura, const TFiltroGuia& filtro) override;
};

}  // namespace pm
