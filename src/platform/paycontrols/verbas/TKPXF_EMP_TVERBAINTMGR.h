#pragma once
#include <memory>

#include "platform/dao/TDAOFactory.h"
#include "platform/paycontrols/model/TVerbasCalc.h"

namespace pm {

// Manager of the stored intermittent payroll's verbas (KPXF_EMP_TVERBAINT), per call, with their
// register's description and classification.
class TKPXF_EMP_TVERBAINTMGR : public TDAOFactory {
public:
    static constexpr const char* kTable = "KPXF_EMP_TVERBAINT";

    TKPXF_EMP_TVERBAINTMGR(DbContext& db, TComponent* owner, bool cad) : TDAOFactory(db, owner, cad, kTable) {}
    static std::unique_ptr<TKPXF_EMP_TVERBAINTMGR> CreateMgr(DbContext& db, TComponent* owner, bool cad) {
        return std::make_unique<TKPXF_EMP_TVERBAINTMGR>(db, owner, cad);
    }

    // Positions the verbas of the call's payroll in the competence, in print order.
    void Select_Verbas_CalcInd(int codEmp, int codCol, int codContTi, int referencia);
    // Positions the call's payroll of the competence as the complement paid on `refFC` (YYYYMMDD)
    // adds to it, one row per verba (BDCODVER 0: a payroll without verbas): the verba's register
    // description, kind, order and incidences, its value (BDVALV), and the payroll's bases repeated
    // on each row (BDBINSS, BDBINSSFEFOL, BDBINSS13, BDBFGTS, BDBFGTSFEFOL, BDBFGTS13, BDBRAIS)
    // under its key BDORDEM, BDREFFC (0 for the payroll), BDREFFN, BDCODCONTTI. With
    // `anteriores` the call's complements paid before `refFC` follow, the same way (BDORDEM 1).
    void Select_Calc_Folha_Norma_Comp(int codEmp, int codCol, int codContTi, int refFN, int refFC, bool anteriores);
    // The verbas positioned, as the grid shows them.
    TVerbasCalc Verbas();
};

}  // namespace pm
