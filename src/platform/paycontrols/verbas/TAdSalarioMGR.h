#pragma once
#include <memory>

#include "platform/core/Currency.h"
#include "platform/dao/TDAOFactory.h"

namespace pm {

// Manager of the stored salary advances (KPXF_EMP_TADSAL): one per company, employee and advance
// date BDDATAAD, with its net amount BDLIQUIDO.
class TAdSalarioMGR : public TDAOFactory {
public:
    static constexpr const char* kTable = "KPXF_EMP_TADSAL";

    TAdSalarioMGR(DbContext& db, TComponent* owner, bool cad) : TDAOFactory(db, owner, cad, kTable) {}
    static std::unique_ptr<TAdSalarioMGR> CreateMgr(DbContext& db, TComponent* owner, bool cad = false) {
        return std::make_unique<TAdSalarioMGR>(db, owner, cad);
    }

    // For the consult of the individual screen: the advances of the company and employee (0: any),
    // from the date `aPartirDe` (yyyymmdd; 0: all), latest first.
    bool Select_ConsultaCalcInd(int company, int employee, int aPartirDe);

    TDateTime_VEK GetDATAAD() const { return FN("BDDATAAD").AsDate(); }
    Currency GetLIQUIDO() const { return FN("BDLIQUIDO").AsCurrency(); }
};

}  // namespace pm
