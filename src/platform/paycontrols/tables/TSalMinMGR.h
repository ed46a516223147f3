#pragma once
#include <memory>

#include "platform/core/Currency.h"
#include "platform/dao/TDAOFactory.h"

namespace pm {

// Manager of the national minimum wage by competence (KPXF_TABELAS_TSALMIN): one value per
// competence, written only where the value changes.
class TSalMinMGR : public TDAOFactory {
public:
    static constexpr const char* kTable = "KPXF_TABELAS_TSALMIN";

    TSalMinMGR(DbContext& db, TComponent* owner, bool cad) : TDAOFactory(db, owner, cad, kTable) {}
    static std::unique_ptr<TSalMinMGR> CreateMgr(DbContext& db, TComponent* owner, bool cad) {
        return std::make_unique<TSalMinMGR>(db, owner, cad);
    }

    // Every competence, the latest first.
    void GetConsultaSalMin();
    // The minimum wage in force in a competence (YYYYMM): the row of the latest competence up to
    // it; false when none is stored that early.
    bool Select_SalMinVigente(int yyyymm);

    int GetREFSM() const { return FN("BDREFSM").AsInteger(); }
    Currency GetSALMIN() const { return FN("BDSALMIN").AsCurrency(); }
};

}  // namespace pm
