#pragma once
#include <memory>
#include <vector>

#include "platform/paycontrols/guias/TGuiasEmitidasMGR.h"

namespace pm {

// The DARF 8301 of the PIS on the payroll of a non-profit entity (legal nature 3xxx): 1 % of the
// pay items marked for PIS of the competence's payrolls (earnings less deductions) (MP
// 2.158-35/2001 art. 13), due the 25th of the next month, or the postponed day of 03 to 05/2020
// when `FProrrogacao` was accepted.
class TDarfEmitidosFolhaPISMGR : public TGuiasEmitidasMGR {
public:
    TDarfEmitidosFolhaPISMGR(DbContext& db, TComponent* owner, bool cad) : TGuiasEmitidasMGR(db, owner, cad) {}
    static std::unique_ptr<TDarfEmitidosFolhaPISMGR> CreateMGR(DbContext& db, TComponent* owner, bool cad) {
        return std::make_unique<TDarfEmitidosFolhaPISMGR>(db, owner, cad);
    }
    // The tax of the register it is issued under.
    static constexpr int kImposto = 8301;
    bool FProrrogacao = false;

protected:
    std::vector<TGuiaEmitida> CalculaGuias(Transaction& leitura, const TFiltroGuia& filtro) override;
};

}  // namespace pm
