#pragma once
#include <memory>

#include "platform/core/Currency.h"
#include "platform/dao/TDAOFactory.h"
#include "platform/paycontrols/ferias/TFeriasBaseCalcTextos.h"

namespace pm {

// Manager of the bases a stored vacation was calculated on, competence by competence
// (KPXF_EMP_TFERIASMES): the days of each month, the vacation, averages and third paid in it and
// its INSS base and value, the month's payroll adding them to its own.
class TFeriasBaseCalcMGR : public TDAOFactory {
public:
    static constexpr const char* kTable = "KPXF_EMP_TFERIASMES";

    TFeriasBaseCalcMGR(DbContext& db, TComponent* owner, bool cad) : TDAOFactory(db, owner, cad, kTable) {}
    static std::unique_ptr<TFeriasBaseCalcMGR> CreateMgr(DbContext& db, TComponent* owner, bool cad = false) {
        return std::make_unique<TFeriasBaseCalcMGR>(db, owner, cad);
    }

    // The vacation's competences, in order.
    bool Select_Calc(int company, int employee, const TDateTime_VEK& iniPerAquis, int codFe);

    int GetREFFE() const { return FN("BDREFFE").AsInteger(); }
    Currency GetBINSSFE() const { return FN("BDBINSSFE").AsCurrency(); }
    Currency GetINSSFE() const { return FN("BDINSSFE").AsCurrency(); }

    // The rows the stored vacation's monthly remuneration was calculated on (KPXF_EMP_TFERIASBASECALC),
    // in order; none for a vacation stored before they were kept.
    static TFeriasBaseCalcTextos Textos(DbContext& db, int company, int employee, const TDateTime_VEK& iniPerAquis,
                                        int codFe);
};

}  // namespace pm
