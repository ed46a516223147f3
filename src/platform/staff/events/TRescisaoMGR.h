#pragma once
#include <memory>
#include <string>

#include "platform/staff/events/TRescisao.h"
#include "platform/dao/TDAOFactory.h"

namespace pm {

// Manager of the employees' terminations (KPX_EMP_TRESCISAO, one per contract) with their reasons.
// Every selection keeps the row it finds current and answers whether it found one. The month of
// a termination is BDREFRESCISAO, or the month of BDDATARESCISAO when the competence was not kept;
// the notice projected beyond it ends in the month of BDPROJECAOAVISO (BDREFPROJECAOAVISO).
class TRescisaoMGR : public TDAOFactory, public TRescisao {
public:
    static constexpr const char* kTable = "KPX_EMP_TRESCISAO";

    TRescisaoMGR(DbContext& db, TComponent* owner, bool cad)
        : TDAOFactory(db, owner, cad, kTable), TRescisao(static_cast<TDAOFactory&>(*this)) {}
    static std::unique_ptr<TRescisaoMGR> CreateMgr(DbContext& db, TComponent* owner, bool cad = false) {
        return std::make_unique<TRescisaoMGR>(db, owner, cad);
    }

    // The employee's termination, whenever it is.
    bool Search_Calc(int company, int employee);
    // The termination a complementary payroll considers: any.
    bool Get_Select_CalculoFolhaComp(int company, int employee) { return Search_Calc(company, employee); }

    // The termination the calculation of a competence sees: in that month or before it (the
    // employee is gone).
    bool Select_Rescisao_Calc_Ind(int company, int employee, int competence);
    bool Select_Calc_Ind(int company, int employee, int competence) {
        return Select_Rescisao_Calc_Ind(company, employee, competence);
    }
    bool Search_Calc_Ferias(int company, int employee, int competence) {
        return Select_Rescisao_Calc_Ind(company, employee, competence);
    }
    bool Search_Calc_Ind2(int company, int employee, int competence) {
        return Select_Rescisao_Calc_Ind(company, employee, competence);
    }
    // As Select_Rescisao_Calc_Ind, up to the later of the competence and the payment month (0: none).
    bool Select_Rescisao_Calc_Ind2(int company, int employee, int competence, int paymentMonth = 0);
    // As Select_Rescisao_Calc_Ind2, the row carrying the company's FGTS Digital start (BDDATAFGTSDIGITAL),
    // the person's kind BDCONTRCOL and the eSocial category in force at the termination.
    bool Select_Rescisao_Calc_Ind3(int company, int employee, int competence, int paymentMonth = 0);
    // The termination of an intermittent worker paid with a call: the call in force at the
    // termination date (the latest started by then); contract 0 takes it with any call.
    bool Select_Rescisao_Calc_Intermitente(int company, int employee, int contract, int competence);
    // The FGTS of the month before the competence, which a termination paying it must deposit:
    // rows BDCODEMP, BDCODCOL, BDTIPO (0 the stored normal payroll, 1 its complementary payrolls),
    // BDFGTS, BDFGTS13, BDFGTSFEFOL.
    bool Select_FGTSMesAnterior(int company, int employee, int competence);
    // The employee was terminated in a month before the competence.
    bool Search_Calc_Ind2_Comp(int company, int employee, int competence);

    // A termination whose span covers the competence: from its month up to the month its
    // notice is projected to (its own month when there is no projection).
    bool Select_CalculoComProjecao(int company, int employee, int competence);
    // As Select_CalculoComProjecao, only terminations with a projected notice.
    bool Search_Calc_ProjecaoAviso(int company, int employee, int competence);

    // The terminations of the company's employees (employee 0) or of one employee, by employee.
    void getConsultaRescisoes(int company, int employee = 0);

    // The real terminations (reasons that are no mere movement) of a competence (YYYYMM) for the
    // companies and employees chosen: conditions over "RESC.BDCODEMP" and "RESC.BDCODCOL" with
    // their values bound, empty for all.
    bool Select_DemitidosMes(const SqlCommand& empresas, const SqlCommand& colaboradores, int competence);
    // The employee's real termination, whatever its month (`kind` 0, the only kind kept here).
    bool Select_LancaRescisao(int company, int employee, int kind);

    // The termination date "DD/MM/YYYY"; "" without a row or a date.
    std::string GetDataRescisao_String() const;

private:
    bool SelectWhere(const std::string& condition, DbParams params, bool withFgtsDigital = false);
};

}  // namespace pm
