#pragma once
#include <memory>

#include "platform/paycontrols/vales/TApuracaoValeMGR.h"

namespace pm {

// The transport vouchers computed per itinerary (KPXF_EMP_TAPVALTRANS).
class TKPXF_EMP_TAPVALTRANSMGR : public TApuracaoValeMGR {
public:
    TKPXF_EMP_TAPVALTRANSMGR(DbContext& db, TComponent* owner, bool cad)
        : TApuracaoValeMGR(db, owner, cad, TDescritorVale::Transporte()) {}
    static std::unique_ptr<TKPXF_EMP_TAPVALTRANSMGR> CreateMgr(DbContext& db, TComponent* owner, bool cad = false) {
        return std::make_unique<TKPXF_EMP_TAPVALTRANSMGR>(db, owner, cad);
    }

    DbRows Select_ApuracaoVT(const TParametrosApuracao& p) { return Select_Apuracao(p); }
    int SetApuracaoValeTransporte(const TParametrosApuracao& p) { return SetApuracao(p); }
    DbRows GetRelatorioValeTransporte(const std::vector<int>& empresas, int colaborador, int competencia, int vias, int ordem) {
        return GetRelatorio(empresas, colaborador, competencia, vias, ordem);
    }
};

}  // namespace pm
