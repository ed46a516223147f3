#pragma once
#include <memory>

#include "platform/core/Currency.h"
#include "platform/dao/TDAOFactory.h"

namespace pm {

// Kind of salary, hours and advance percentage of employees per competence (KPXF_EMP_TCOL_CALC).
class TRHF_COLCON_CALCMGR : public TDAOFactory {
public:
    static constexpr const char* kTable = "KPXF_EMP_TCOL_CALC";

    TRHF_COLCON_CALCMGR(DbContext& db, TComponent* owner, bool cad) : TDAOFactory(db, owner, cad, kTable) {}
    static std::unique_ptr<TRHF_COLCON_CALCMGR> CreateMgr(DbContext& db, TComponent* owner, bool cad) {
        return std::make_unique<TRHF_COLCON_CALCMGR>(db, owner, cad);
    }

    // The row in force at the competence (payment month of an individual calculation, or the
    // advance's competence); false when the employee has none.
    bool Select_CalculoIndividual(int empresa, int colaborador, int competencia);
    bool Select_CalculoAdiantamentoSalarial(int empresa, int colaborador, int competencia);

    int GetTIPOCOL() const { return FN("BDTIPOCOL").AsInteger(); }
    Currency GetHORASMENSAISCOL() const { return FN("BDHORASMENSAISCOL").AsCurrency(); }
    Currency GetHORASSEMANAISCOL() const { return FN("BDHORASSEMANAISCOL").AsCurrency(); }
    Currency GetHORASDIARIASCOL() const { return FN("BDHORASDIARIASCOL").AsCurrency(); }
    Currency GetPERCADISAL() const { return FN("BDPERCADISAL").AsCurrency(); }

private:
    bool SelectEmVigor(int empresa, int colaborador, int competencia);
};

}  // namespace pm
