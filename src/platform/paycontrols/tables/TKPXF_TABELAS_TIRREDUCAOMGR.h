#pragma once
#include <memory>

#include "platform/dao/TDAOFactory.h"

namespace pm {

// Manager of the IR reductions (KPXF_TABELAS_TIRREDUCAO): per IR table, a reduction from a
// competence, its code (BDCODIRRED) from the database's sequence, with the loose-payroll type it
// serves (0 or empty: none). Its bands and calculation kinds go with it when it is deleted.
class TKPXF_TABELAS_TIRREDUCAOMGR : public TDAOFactory {
public:
    static constexpr const char* kTable = "KPXF_TABELAS_TIRREDUCAO";
    static constexpr const char* kSequence = "GEN_KPXF_TABELAS_TIRREDUCAO";

    TKPXF_TABELAS_TIRREDUCAOMGR(DbContext& db, TComponent* owner, bool cad) : TDAOFactory(db, owner, cad, kTable) {}
    static std::unique_ptr<TKPXF_TABELAS_TIRREDUCAOMGR> CreateMgr(DbContext& db, TComponent* owner, bool cad) {
        return std::make_unique<TKPXF_TABELAS_TIRREDUCAOMGR>(db, owner, cad);
    }

    // The reductions of an IR table (0: of every table) by table and competence, with the
    // description of their loose-payroll type (BDDESCTCA).
    void Select_Consulta(int codIR);
    // The reduction in force at a competence (YYYYMM): the latest one up to it; false when none.
    bool Select_Vigente(int codIR, int referencia);

    int GetCODIR() const { return FN("BDCODIR").AsInteger(); }
    int GetCODIRRED() const { return FN("BDCODIRRED").AsInteger(); }
    int GetREFIR() const { return FN("BDREFIR").AsInteger(); }
    int GetCODTCA() const { return FN("BDCODTCA").AsInteger(); }
};

}  // namespace pm
