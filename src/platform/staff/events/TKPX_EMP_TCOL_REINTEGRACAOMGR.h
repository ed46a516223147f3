#pragma once
#include <memory>

#include "platform/dao/TDAOFactory.h"

namespace pm {

// Manager of the reinstatements of terminated employees (KPX_EMP_TCOL_REINTEGRACAO).
class TKPX_EMP_TCOL_REINTEGRACAOMGR : public TDAOFactory {
public:
    static constexpr const char* kTable = "KPX_EMP_TCOL_REINTEGRACAO";

    TKPX_EMP_TCOL_REINTEGRACAOMGR(DbContext& db, TComponent* owner, bool cad) : TDAOFactory(db, owner, cad, kTable) {}
    static std::unique_ptr<TKPX_EMP_TCOL_REINTEGRACAOMGR> CreateMgr(DbContext& db, TComponent* owner,
                                                                    bool cad = false) {
        return std::make_unique<TKPX_EMP_TCOL_REINTEGRACAOMGR>(db, owner, cad);
    }

    // The employee's reinstatement when it has taken effect by the end of the competence (its
    // financial effect, else its return; one without dates is always shown).
    bool Select_Calculo2(int company, int employee, int competence);

    int GetCODPROCESSO() const { return FN("BDCODPROCESSO").AsInteger(); }
    std::string GetNROPROCESSO() const { return FN("BDNROPROCESSO").AsString(); }
    int GetLEIANISTIA() const { return FN("BDLEIANISTIA").AsInteger(); }
    std::string GetDESCLEIANISTIA() const { return FN("BDDESCLEIANISTIA").AsString(); }
    TDateTime_VEK GetDTEFEITO() const { return FN("BDDTEFEITO").AsDate(); }
    TDateTime_VEK GetDTEFEITORET() const { return FN("BDDTEFEITORET").AsDate(); }
};

}  // namespace pm
