#pragma once
#include <memory>
#include <vector>

#include "platform/paycontrols/guias/TGPSEmitidosFolhaVEKMGR.h"

namespace pm {

// The GPS booklet: the guide of each chosen employee (all of the competence when none is chosen),
// his share of the company's guide as TCalculoGPS gives it for him alone, identified by his PIS.
class TCarneGPSEmitidosFolhaMGR : public TGPSEmitidosFolhaVEKMGR {
public:
    TCarneGPSEmitidosFolhaMGR(DbContext& db, TComponent* owner, bool cad) : TGPSEmitidosFolhaVEKMGR(db, owner, cad) {}
    static std::unique_ptr<TCarneGPSEmitidosFolhaMGR> CreateMGR(DbContext& db, TComponent* owner, bool cad) {
        return std::make_unique<TCarneGPSEmitidosFolhaMGR>(db, owner, cad);
    }

protected:
    std::vector<TGuiaEmitida> GuiasDoCalculo(Transaction& leitura, TCalculoGPS& calculo, const TFiltroGuia& filtro) override;
};

}  // namespace pm
