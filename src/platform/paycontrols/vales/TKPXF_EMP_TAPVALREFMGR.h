#pragma once
#include <memory>

#include "platform/paycontrols/vales/TApuracaoValeMGR.h"

namespace pm {

// The meal vouchers computed per agreement (KPXF_EMP_TAPVALREF).
class TKPXF_EMP_TAPVALREFMGR : public TApuracaoValeMGR {
public:
    TKPXF_EMP_TAPVALREFMGR(DbContext& db, TComponent* owner, bool cad)
        : TApuracaoValeMGR(db, owner, cad, TDescritorVale::Refeicao()) {}
    static std::unique_ptr<TKPXF_EMP_TAPVALREFMGR> CreateMgr(DbContext& db, TComponent* owner, bool cad = false) {
        return std::make_unique<TKPXF_EMP_TAPVALREFMGR>(db, owner, cad);
    }

    DbRows Select_ApuracaoVR(const TParametrosApuracao& p) { return Select_Apuracao(p); }
    int SetApuracaoValeRefeicao(const TParametrosApuracao& p) { return SetApuracao(p); }
    DbRows GetRelatorioValeRefeicao(const std::vector<int>& empresas, int colaborador, int competencia, int vias, int ordem) {
        return GetRelatorio(empresas, colaborador, competencia, vias, ordem);
    }
};

}  // namespace pm
