#pragma once
#include <memory>

#include "platform/dao/TDAOFactory.h"

namespace pm {

// Manager of the days of absence entered for an employee (KPX_EMP_TFALTAS_ITENS): BDDATAFAL, its
// kind BDTIPOFAL (1 unjustified) and, for one brought from the company the employee was
// transferred from (BDTIPOFALTA2 1), the origin BDCODEMPORIG / BDCODCOLORIG.
class TFaltasItensMGR : public TDAOFactory {
public:
    static constexpr const char* kTable = "KPX_EMP_TFALTAS_ITENS";

    TFaltasItensMGR(DbContext& db, TComponent* owner, bool cad) : TDAOFactory(db, owner, cad, kTable) {}
    static std::unique_ptr<TFaltasItensMGR> CreateMgr(DbContext& db, TComponent* owner, bool cad = false) {
        return std::make_unique<TFaltasItensMGR>(db, owner, cad);
    }

    // The absences of the acquisition period from `inicio` to `fim`, in date order; only the
    // unjustified ones when `soNaoJustificadas`.
    bool SelectFaltasPeriodoAquisitivo(int company, int employee, const TDateTime_VEK& inicio, const TDateTime_VEK& fim,
                                       bool soNaoJustificadas);

    TDateTime_VEK GetDATAFAL() const { return FN("BDDATAFAL").AsDate(); }
    int GetTIPOFAL() const { return FN("BDTIPOFAL").AsInteger(); }
    bool GetTransferida() const { return FN("BDTIPOFALTA2").AsInteger() == 1; }
    int GetCODEMPORIG() const { return FN("BDCODEMPORIG").IsNull() ? 0 : FN("BDCODEMPORIG").AsInteger(); }
    int GetCODCOLORIG() const { return FN("BDCODCOLORIG").IsNull() ? 0 : FN("BDCODCOLORIG").AsInteger(); }
};

}  // namespace pm
