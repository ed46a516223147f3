#pragma once
#include <memory>
#include <vector>

#include "platform/paycontrols/guias/TGuiasEmitidasMGR.h"

namespace pm {

// The employees' union contribution guide (GRCSU) of a competence: per company and union, one
// day's pay (CLT art. 580 I) of each employee who authorised the deduction in writing (arts. 579
// and 582), from the salary of his stored normal payroll; due the last day of the next month
// (art. 583).
class TGuiaEmitidaGRCSColaboradoresMGR : public TGuiasEmitidasMGR {
public:
    TGuiaEmitidaGRCSColaboradoresMGR(DbContext& db, TComponent* owner, bool cad) : TGuiasEmitidasMGR(db, owner, cad) {}
    static std::unique_ptr<TGuiaEmitidaGRCSColaboradoresMGR> CreateMgr(DbContext& db, TComponent* owner, bool cad) {
        return std::make_unique<TGuiaEmitidaGRCSColaboradoresMGR>(db, owner, cad);
    }
    bool FColaboradores = true;

protected:
    std::vector<TGuiaEmitida> CalculaGuias(Transaction& leitura, const TFiltroGuia& filtro) override;
    bool TemValorMinimo() const override { return false; }
};

}  // namespace pm
