#pragma once
#include <memory>
#include <vector>

#include "platform/dao/TDAOFactory.h"

namespace pm {

// Manager of the calculation kinds an IR reduction applies to (KPXF_TABELAS_TIRREDITENS), in the
// codes of the HR calculation checklist (TCheckListBox_TipoCalculo_RH).
class TKPXF_TABELAS_TIRREDITENSMGR : public TDAOFactory {
public:
    static constexpr const char* kTable = "KPXF_TABELAS_TIRREDITENS";

    TKPXF_TABELAS_TIRREDITENSMGR(DbContext& db, TComponent* owner, bool cad) : TDAOFactory(db, owner, cad, kTable) {}
    static std::unique_ptr<TKPXF_TABELAS_TIRREDITENSMGR> CreateMgr(DbContext& db, TComponent* owner, bool cad) {
        return std::make_unique<TKPXF_TABELAS_TIRREDITENSMGR>(db, owner, cad);
    }

    // The kinds of a reduction, by code.
    void SelectItensCalc(int codIR, int codIRRED);
    // The codes of the rows held.
    std::vector<int> GetTipos();
    // Deletes the kinds of a reduction in this manager's transaction (the save's, when the
    // manager is an aggregate of the reduction's): they go when it commits.
    void DeleteItens(int codIR, int codIRRED);
    // The kinds of a reduction for a consult: BDTIPOCALC also as BDDESCTIPOCALC, the column the
    // consult shows as the kind's text.
    void SelectConsulta(int codIR, int codIRRED);

    int GetTIPOCALC() const { return FN("BDTIPOCALC").AsInteger(); }
};

}  // namespace pm
