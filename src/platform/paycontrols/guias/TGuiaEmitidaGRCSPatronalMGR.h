#pragma once
#include <memory>
#include <vector>

#include "platform/paycontrols/guias/TGuiasEmitidasMGR.h"

namespace pm {

// The employer's union contribution guide: per company, its registered capital at the band of its
// patronal union's contribution table in force at the competence (CLT art. 580 III); due 31
// January (art. 587).
class TGuiaEmitidaGRCSPatronalMGR : public TGuiasEmitidasMGR {
public:
    TGuiaEmitidaGRCSPatronalMGR(DbContext& db, TComponent* owner, bool cad) : TGuiasEmitidasMGR(db, owner, cad) {}
    static std::unique_ptr<TGuiaEmitidaGRCSPatronalMGR> CreateMgr(DbContext& db, TComponent* owner, bool cad) {
        return std::make_unique<TGuiaEmitidaGRCSPatronalMGR>(db, owner, cad);
    }
    bool FColaboradores = false;

protected:
    std::vector<TGuiaEmitida> CalculaGuias(Transaction& leitura, const TFiltroGuia& filtro) override;
    bool TemValorMinimo() const override { return false; }
};

}  // namespace pm
