#pragma once
#include <memory>

#include "platform/dao/TDAOFactory.h"

namespace pm {

// Per company, whether the MP 932/2020 halving of the SENAR rate (04 to 06/2020) is not applied
// (KPXF_BASE_TEMPMP932).
class TKPXF_BASE_TEMPMP932MGR : public TDAOFactory {
public:
    static constexpr const char* kTable = "KPXF_BASE_TEMPMP932";

    TKPXF_BASE_TEMPMP932MGR(DbContext& db, TComponent* owner, bool cad) : TDAOFactory(db, owner, cad, kTable) {}
    static std::unique_ptr<TKPXF_BASE_TEMPMP932MGR> CreateMgr(DbContext& db, TComponent* owner, bool cad) {
        return std::make_unique<TKPXF_BASE_TEMPMP932MGR>(db, owner, cad);
    }

    // The company's row (empty when it has none).
    void Select_Lancamento(int empresa);
    bool GetNAOAPLICAMP932_Bool() const;

    // The halving applies to the company at the competence: 04 to 06/2020, and the company's row
    // does not exclude it.
    bool ReducaoAplicada(int empresa, int competencia);
};

}  // namespace pm
