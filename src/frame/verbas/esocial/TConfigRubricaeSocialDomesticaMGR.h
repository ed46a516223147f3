#pragma once
#include <memory>

#include "platform/dao/TDAOFactory.h"

namespace pm {

// Manager of the rubricas of domestic employers (KPX_BASE_TRUBRICAS_DOM).
class TConfigRubricaeSocialDomesticaMGR : public TDAOFactory {
public:
    static constexpr const char* kTable = "KPX_BASE_TRUBRICAS_DOM";

    TConfigRubricaeSocialDomesticaMGR(DbContext& db, TComponent* owner, bool cad) : TDAOFactory(db, owner, cad, kTable) {}
    static std::unique_ptr<TConfigRubricaeSocialDomesticaMGR> CreateMgr(DbContext& db, TComponent* owner, bool cad) {
        return std::make_unique<TConfigRubricaeSocialDomesticaMGR>(db, owner, cad);
    }

    // Every rubrica, by code.
    void Select_Consulta() { Select(Filter(), {"BDCODIGO"}); }
    // The current row is a standard rubrica (kept as shipped): BDPADRAO 'TRUE' in any case.
    bool Padrao() const;
};

}  // namespace pm
