#pragma once
#include <memory>

#include "platform/dao/TDAOFactory.h"

namespace pm {

// Manager of what an employee's other employment links contributed (KPXF_EMP_TCOLCON_MVINC): a
// row holds from BDREFCOL to BDREFFIM (0: open-ended) for one kind of calculation (BDTIPOCALC 0
// normal payroll, 1 13th salary); BDCODEMPVINC/BDCODCOLVINC point to the other link when it is
// a contract in this database.
class TRHF_COLCON_MVINCMGR : public TDAOFactory {
public:
    static constexpr const char* kTable = "KPXF_EMP_TCOLCON_MVINC";
    static constexpr int kTodosTipos = -1;

    TRHF_COLCON_MVINCMGR(DbContext& db, TComponent* owner, bool cad) : TDAOFactory(db, owner, cad, kTable) {}
    static std::unique_ptr<TRHF_COLCON_MVINCMGR> CreateMgr(DbContext& db, TComponent* owner, bool cad = false) {
        return std::make_unique<TRHF_COLCON_MVINCMGR>(db, owner, cad);
    }

    // The employee's rows in force at the competence, of one kind of calculation or of all (-1).
    bool Select_Calc(int company, int employee, int competence, int kind = kTodosTipos);
    // The rows of one kind in force at the competence of every employee of the company, by employee.
    void Select_CalcEmpresa(int company, int competence, int kind);
    // Of those of the kind (0 normal payroll, 1 13th salary), the links to contracts of this
    // database whose calculation of the competence (of its year for the 13th; with `complement`,
    // the 13th's complement of the year) is not stored: rows BDCODEMPVINC, BDCODCOLVINC, BDCODTERVINC.
    bool Select_VincSemCalc(int company, int employee, int kind, int competence, bool complement = false);

    int GetCODEMP() const { return FN("BDCODEMP").AsInteger(); }
    int GetCODCOL() const { return FN("BDCODCOL").AsInteger(); }
    std::string GetCNPJRESP() const { return FN("BDCNPJRESP").AsString(); }
    Currency GetBASEINSSNCOL() const { return FN("BDBASEINSSNCOL").AsCurrency(); }
    Currency GetVALORINSSNCOL() const { return FN("BDVALORINSSNCOL").AsCurrency(); }
    Currency GetBASEIRRFNCOL() const { return FN("BDBASEIRRFNCOL").AsCurrency(); }
    Currency GetVALORIRRFNCOL() const { return FN("BDVALORIRRFNCOL").AsCurrency(); }
    Currency GetBASEINSS13COL() const { return FN("BDBASEINSS13COL").AsCurrency(); }
    Currency GetVALORINSS13COL() const { return FN("BDVALORINSS13COL").AsCurrency(); }
    Currency GetBASEIRRF13COL() const { return FN("BDBASEIRRF13COL").AsCurrency(); }
    Currency GetVALORIRRF13COL() const { return FN("BDVALORIRRF13COL").AsCurrency(); }
};

}  // namespace pm
