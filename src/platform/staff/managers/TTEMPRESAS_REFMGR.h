#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/dao/TDAOFactory.h"

namespace pm {

// Company data per competence (TEMPRESAS_REF).
class TTEMPRESAS_REFMGR : public TDAOFactory {
public:
    static constexpr const char* kTable = "TEMPRESAS_REF";

    TTEMPRESAS_REFMGR(DbContext& db, TComponent* owner, bool cad) : TDAOFactory(db, owner, cad, kTable) {}
    static std::unique_ptr<TTEMPRESAS_REFMGR> CreateMgr(DbContext& db, TComponent* owner, bool cad) {
        return std::make_unique<TTEMPRESAS_REFMGR>(db, owner, cad);
    }

    // The row in force at the competence of each company chosen (all when none is), by code;
    // a company without rows gives none.
    void Select_SituacaoEmpresa(const std::vector<int>& empresas, int competencia);

    int GetCODEMP() const { return FN("BDCODEMP").AsInteger(); }
    std::string GetNOMEMP() const { return FN("BDNOMEMP").AsString(); }
    // True when the company is inactive for calculation at the competence.
    bool GetSITEMP() const { return FN("BDSITEMP").AsFlag(); }
    int GetCODCID() const { return FN("BDCODCID").AsInteger(); }
};

}  // namespace pm
