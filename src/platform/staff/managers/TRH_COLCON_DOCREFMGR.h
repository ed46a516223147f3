#pragma once
#include <memory>
#include <string>

#include "platform/dao/TDAOFactory.h"

namespace pm {

// Documents of employees per competence (KPX_EMP_TCOLCON_DOCREF).
class TRH_COLCON_DOCREFMGR : public TDAOFactory {
public:
    static constexpr const char* kTable = "KPX_EMP_TCOLCON_DOCREF";

    TRH_COLCON_DOCREFMGR(DbContext& db, TComponent* owner, bool cad) : TDAOFactory(db, owner, cad, kTable) {}
    static std::unique_ptr<TRH_COLCON_DOCREFMGR> CreateMgr(DbContext& db, TComponent* owner, bool cad) {
        return std::make_unique<TRH_COLCON_DOCREFMGR>(db, owner, cad);
    }

    // The documents in force at the competence (0: the latest); false when there are none.
    bool Select_Documentos(int empresa, int colaborador, int competencia = 0);
    // The employee's latest PIS (digits); empty when none was given.
    std::string getPis(int empresa, int colaborador);

    std::string GetPISCOL() const { return FN("BDPISCOL").AsString(); }
    std::string GetCTPSCOL() const { return FN("BDCTPSCOL").AsString(); }
    std::string GetSERIECTPSCOL() const { return FN("BDSERIECTPSCOL").AsString(); }
};

}  // namespace pm
