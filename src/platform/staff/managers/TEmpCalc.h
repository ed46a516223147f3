#pragma once
#include <memory>
#include <vector>

#include "platform/dao/TDAOFactory.h"

namespace pm {

// The company's payment rules as the calculations read them: payment rules and hour references
// (KPXF_BASE_TEMPCALC), the advance's minimum days (KPXF_BASE_TEMPPROP) and the city and state
// whose holidays it keeps (TEMPRESAS_REF, TCIDADE), each in force at the competence. Read only.
class TEmpCalc : public TDAOFactory {
public:
    TEmpCalc(DbContext& db, TComponent* owner, bool cad) : TDAOFactory(db, owner, cad) {}
    static std::unique_ptr<TEmpCalc> CreateMgr(DbContext& db, TComponent* owner, bool cad) {
        return std::make_unique<TEmpCalc>(db, owner, cad);
    }

    // One row per company chosen (all when none is) that exists, by code.
    void SelectCalc(const std::vector<int>& empresas, int competencia);
    // The company's row; false when the company does not exist.
    bool Select_CadFichaIR(int empresa, int competencia);

    int GetCODEMP() const { return FN("BDCODEMP").AsInteger(); }
    int GetPagEmp() const { return FN("BDPAGEMP").AsInteger(); }
    int GetPagEmpContr() const { return FN("BDPAGEMPCONTR").AsInteger(); }
    int GetDiasTrabAdi() const { return FN("BDDIASTRABADI").AsInteger(); }
    int GetCidEmp() const { return FN("BDCODCID").AsInteger(); }
    int GetUFEmp() const { return FN("BDCODUF").AsInteger(); }
};

}  // namespace pm
