#pragma once
#include <memory>
#include <string>

#include "platform/core/Currency.h"
#include "platform/dao/TDAOFactory.h"

namespace pm {

// Manager of the detail lines of the stored normal payroll's verbas (KPXF_EMP_TVERBAFN_DET): how
// the engine reached each verba's value, line by line, for the calculation grid.
class THist_FolhaDetalheMGR : public TDAOFactory {
public:
    static constexpr const char* kTable = "KPXF_EMP_TVERBAFN_DET";

    THist_FolhaDetalheMGR(DbContext& db, TComponent* owner, bool cad) : TDAOFactory(db, owner, cad, kTable) {}
    static std::unique_ptr<THist_FolhaDetalheMGR> CreateMgr(DbContext& db, TComponent* owner, bool cad = false) {
        return std::make_unique<THist_FolhaDetalheMGR>(db, owner, cad);
    }

    // The detail of one calculation, verba by verba in the order the engine wrote its lines.
    bool Select_ProcessoCalculo(int codEmp, int codCol, int refFN);
    // The detail of a stored complementary payroll (KPXF_EMP_TVERBAFC_DET) of competence `refFN`
    // paid on `refFC` (YYYYMMDD), read under the same names.
    bool Select_ProcessoCalculoFC(int codEmp, int codCol, int refFN, int refFC);
    // The same of an intermittent call's stored complement (KPXF_EMP_TVERBAFCINT_DET).
    bool Select_ProcessoCalculoFCInt(int codEmp, int codCol, int codContTi, int refFN, int refFC);

    int GetCODVER() const { return FN("BDCODVER").AsInteger(); }
    Currency GetVALVFND() const { return FN("BDVALVFND").AsCurrency(); }
    std::string GetDETALHEFND() const { return FN("BDDETALHEFND").AsString(); }
};

}  // namespace pm
