#pragma once
#include <memory>

#include "platform/dao/TDAOFactory.h"

namespace pm {

// The totals of non-port casual work per company, competence and key (KPX_EMP_TTRABAVULSO).
class TKPX_EMP_TTRABAVULSOMGR : public TDAOFactory {
public:
    static constexpr const char* kTable = "KPX_EMP_TTRABAVULSO";

    TKPX_EMP_TTRABAVULSOMGR(DbContext& db, TComponent* owner, bool cad) : TDAOFactory(db, owner, cad, kTable) {}
    static std::unique_ptr<TKPX_EMP_TTRABAVULSOMGR> CreateMgr(DbContext& db, TComponent* owner, bool cad) {
        return std::make_unique<TKPX_EMP_TTRABAVULSOMGR>(db, owner, cad);
    }

    // Every entry with the taker's name (BDNOMCTA), by company, competence and key; one company
    // only when `empresa` is given.
    void SelectConsulta(int empresa);
    // The lotação code of the taker in the plan; empty when none.
    std::string LotacaoTomador(int plano, int64_t tomador) const;
};

}  // namespace pm
