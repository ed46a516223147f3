#pragma once
#include <memory>

#include "platform/dao/TDAOFactory.h"

namespace pm {

// Manager of the transfers of employees between companies of the group (KPX_EMP_TTRANSCOL):
// one row per contract that left its company, origin BDCODEMPORIG/BDCODCOLORIG, destination
// BDCODEMPDEST/BDCODCOLDEST, on BDDATATRF.
class TTransColMGR : public TDAOFactory {
public:
    static constexpr const char* kTable = "KPX_EMP_TTRANSCOL";

    TTransColMGR(DbContext& db, TComponent* owner, bool cad) : TDAOFactory(db, owner, cad, kTable) {}
    static std::unique_ptr<TTransColMGR> CreateMgr(DbContext& db, TComponent* owner, bool cad = false) {
        return std::make_unique<TTransColMGR>(db, owner, cad);
    }

    // The transfers out of the company and into it, of every employee (employee 0) or of one on
    // either side; the caller locates the one it needs with SearchKey on the origin or destination.
    bool Select_Calc_Ind_Novo(int company, int employee = 0);
    // The transfers into the employee whose origin contract has a stored 13th-salary advance:
    // rows BDCODEMPORIG, BDCODCOLORIG, BDREFA13 (latest advance first).
    bool Select_Calc_Ad13_Origem(int company, int employee);

    // Whether the INSS and IRRF the employee's previous contract already had in the month of the
    // transfer date count in this company's calculation: the employee came into the company by
    // a transfer in that month from a company of the same CNPJ root (head office and branches are
    // one employer for the contributions).
    static bool GetPodeCalcularINSSTransf(DbContext& db, int company, const TDateTime_VEK& transferDate, int employee);

    int GetCODEMPORIG() const { return FN("BDCODEMPORIG").AsInteger(); }
    int GetCODCOLORIG() const { return FN("BDCODCOLORIG").AsInteger(); }
    int GetCODEMPDEST() const { return FN("BDCODEMPDEST").AsInteger(); }
    int GetCODCOLDEST() const { return FN("BDCODCOLDEST").AsInteger(); }
    TDateTime_VEK GetDATATRF() const { return FN("BDDATATRF").AsDate(); }
    int GetREFTRF() const { return FN("BDREFTRF").AsInteger(); }
};

}  // namespace pm
