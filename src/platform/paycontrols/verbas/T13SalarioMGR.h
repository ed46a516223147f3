#pragma once
#include <memory>

#include "platform/core/Currency.h"
#include "platform/dao/TDAOFactory.h"
#include "platform/paycontrols/verbas/CalculoNaCompetencia.h"

namespace pm {

// Manager of the stored 13th salaries (KPXF_EMP_T13SAL, keyed by the year's December YYYY12).
// Its month of payment is that of BDDATAPGTO13, or December when no date was kept.
class T13SalarioMGR : public TDAOFactory {
public:
    static constexpr const char* kTable = "KPXF_EMP_T13SAL";

    T13SalarioMGR(DbContext& db, TComponent* owner, bool cad) : TDAOFactory(db, owner, cad, kTable) {}
    static std::unique_ptr<T13SalarioMGR> CreateMgr(DbContext& db, TComponent* owner, bool cad = false) {
        return std::make_unique<T13SalarioMGR>(db, owner, cad);
    }

    // The employee's 13th salaries paid in the competence (a termination's, or December's), with
    // their INSS and IR bases as BASEINSS13 and BASEIR13 beside BDFGTS13.
    bool Select_CalculoIndividualFolhaNormal(int codEmp, int codCol, int competencia);
    // A 13th salary stored in the competence.
    bool SearchCalculo(int codEmp, int codCol, int competencia) {
        return ExisteCalculoNaCompetencia(Db(), TCalculoArmazenado::Salario13, codEmp, codCol, competencia);
    }
    // The employee's 13th salary of the year, as the bases consult of its complement reads it: its
    // month of payment as REF13, its INSS and IR bases and its INSS as BDVALORINSS13.
    bool Select_Calculo13DoAno(int codEmp, int codCol, int ano);
    int GetREF13() const { return FN("REF13").IsNull() ? 0 : FN("REF13").AsInteger(); }
    // The 13th salaries of the year of the employees the filter selects, by company and employee.
    bool SelectCalculo_Ano(const Filter& filtro, int ano);

    Currency GetBASEINSS13() const { return FN("BASEINSS13").AsCurrency(); }
    Currency GetBASEIR13() const { return FN("BASEIR13").AsCurrency(); }
    Currency GetFGTS13() const { return FN("BDFGTS13").AsCurrency(); }
    Currency GetVALORINSS13() const { return Valor("BDINSS13"); }
    Currency GetVALORIR13() const { return Valor("BDIRRF13"); }
    Currency GetDEP13() const { return Valor("BDDEP13"); }

private:
    Currency Valor(std::string_view coluna) const { return FN(coluna).IsNull() ? Currency() : FN(coluna).AsCurrency(); }
};

}  // namespace pm
