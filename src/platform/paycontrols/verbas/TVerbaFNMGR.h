#pragma once
#include <memory>

#include "platform/core/Currency.h"
#include "platform/dao/TDAOFactory.h"

namespace pm {

// Manager of the verbas of the stored normal payroll (KPXF_EMP_TVERBAFN): per calculation, one row
// per verba with its reference, auxiliary reference, value, kind and the bases it fed.
class TVerbaFNMGR : public TDAOFactory {
public:
    static constexpr const char* kTable = "KPXF_EMP_TVERBAFN";

    TVerbaFNMGR(DbContext& db, TComponent* owner, bool cad) : TDAOFactory(db, owner, cad, kTable) {}
    static std::unique_ptr<TVerbaFNMGR> CreateMgr(DbContext& db, TComponent* owner, bool cad) {
        return std::make_unique<TVerbaFNMGR>(db, owner, cad);
    }

    // The verbas of one calculation, by code.
    void Select_Calc(int codEmp, int codCol, int refFN);
    // The verbas of one calculation as the calculation grid lists them: with the verba's
    // description (BDDESCVER) and classification (BDCLAVER), in the verbas' print order.
    bool Select_Verbas_CalcInd(int codEmp, int codCol, int refFN);

    int GetCODVER() const { return FN("BDCODVER").AsInteger(); }
    Currency GetREFVFN() const { return FN("BDREFVFN").AsCurrency(); }
    Currency GetREFAUXVFN() const { return FN("BDREFAUXVFN").AsCurrency(); }
    Currency GetVALVFN() const { return FN("BDVALVFN").AsCurrency(); }
    std::string GetDESCVER() const { return FN("BDDESCVER").AsString(); }
    int GetTIPOCODVFN() const { return FN("BDTIPOCODVFN").AsInteger(); }
};

}  // namespace pm
