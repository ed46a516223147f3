#pragma once
#include <memory>
#include <set>
#include <vector>

#include "platform/dao/TDAOFactory.h"

namespace pm {

// Manager of the employees' stored vacations (KPX_EMP_TFERIAS): one row per vacation of an
// acquisition period (BDINIPERAQUISFE, BDCODFE), enjoyed from BDINIPERGOZOFE to BDFIMPERGOZOFE.
class TFeriasMGR : public TDAOFactory {
public:
    static constexpr const char* kTable = "KPX_EMP_TFERIAS";

    TFeriasMGR(DbContext& db, TComponent* owner, bool cad) : TDAOFactory(db, owner, cad, kTable) {}
    static std::unique_ptr<TFeriasMGR> CreateMgr(DbContext& db, TComponent* owner, bool cad = false) {
        return std::make_unique<TFeriasMGR>(db, owner, cad);
    }

    // The vacations of those companies (and employees; none: every employee) whose enjoyment
    // touches the period, in company, employee and start order. A vacation of abono days alone
    // (no enjoyment) is none.
    void SelectGozoNoPeriodo(const std::vector<int>& companies, const std::vector<int>& employees,
                             const TDateTime_VEK& first, const TDateTime_VEK& last);

    // A vacation of the period (acquisition start and code) is stored.
    bool TemCalculo(int company, int employee, const TDateTime_VEK& iniPerAquis, int codigo);
    // The company's employees with a stored vacation whose enjoyment a leave split (a receipt of
    // part of the days, BDQTDGOZORECIBOFE).
    std::set<int> ColaboradoresComGozoSeparado(int company);

    int GetCODEMP() const { return FN("BDCODEMP").AsInteger(); }
    int GetCODCOL() const { return FN("BDCODCOL").AsInteger(); }
    TDateTime_VEK GetINIPERGOZOFE() const { return FN("BDINIPERGOZOFE").AsDate(); }
    TDateTime_VEK GetFIMPERGOZOFE() const { return FN("BDFIMPERGOZOFE").AsDate(); }
};

}  // namespace pm
