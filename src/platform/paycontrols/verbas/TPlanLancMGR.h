#pragma once
#include <memory>

#include "platform/core/Currency.h"
#include "platform/paycontrols/verbas/TPlanilhaLancMGR.h"
#include "platform/staff/employees/TSituacaoFuncionario.h"

namespace pm {

// Manager of the month's verba entries of the normal payroll (KPXF_EMP_TPLANLANC): one row per
// company, employee, verba and entry date, with its competence, reference and value.
class TPlanLancMGR : public TPlanilhaLancMGR {
public:
    static constexpr const char* kTable = "KPXF_EMP_TPLANLANC";
    static constexpr TColunasPlanilhaLanc kColunas{kTable, "BDDATALANC", "BDCOMPLANC", "BDREFLANC", "BDVALLANC", false, true};

    TPlanLancMGR(DbContext& db, TComponent* owner, bool cad) : TPlanilhaLancMGR(db, owner, cad, kColunas) {}
    static std::unique_ptr<TPlanLancMGR> CreateMgr(DbContext& db, TComponent* owner, bool cad) {
        return std::make_unique<TPlanLancMGR>(db, owner, cad);
    }

    // The employee's entries of a competence (YYYYMM), by verba and entry date.
    void Select_Calc(int codEmp, int codCol, int competencia);
    // Every employee's entries of a competence, by employee, verba and entry date.
    void Select_Empresa(int codEmp, int competencia);
    int GetCODCOL() const { return FN("BDCODCOL").AsInteger(); }
    // The worksheet report's rows of a competence: the entries with the company's and employee's
    // names and the verba's description, of the employees in the situation asked, narrowed by the
    // conditions given (each bound, empty for none) over BDCODEMP, BDCODCOL, BDCODTPCC (allocated to
    // the centre at some time in the month), BDCODSINTRAB, BDCODCLA and BDCODTFUC (their records
    // in force at the competence) and BDCODVER, by company then employee code or name (`porNome`),
    // verba and date. True when there are rows.
    bool GetSelectRelatorio(const SqlCommand& empresas, const SqlCommand& colaboradores, int competencia, bool porNome,
                            TSituacaoFuncionario situacao, const SqlCommand& centros, const SqlCommand& sindicatos,
                            const SqlCommand& classes, const SqlCommand& funcoes, const SqlCommand& verbas);

    int GetCODVER() const { return FN("BDCODVER").AsInteger(); }
    TDateTime_VEK GetDATALANC() const { return FN("BDDATALANC").AsDate(); }
    int GetCOMPLANC() const { return FN("BDCOMPLANC").AsInteger(); }
    Currency GetREFLANC() const { return FN("BDREFLANC").AsCurrency(); }
    Currency GetVALLANC() const { return FN("BDVALLANC").AsCurrency(); }
    int GetORIGEMLANC() const { return FN("BDORIGEMLANC").AsInteger(); }
    bool GetZERARVERBA() const { return FN("BDZERARVERBA").AsFlag(); }
};

}  // namespace pm
