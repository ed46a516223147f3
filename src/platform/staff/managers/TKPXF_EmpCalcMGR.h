#pragma once
#include <memory>
#include <vector>

#include "platform/core/Currency.h"
#include "platform/core/TDateTime_VEK.h"
#include "platform/core/TReferencia_VEK.h"
#include "platform/dao/TDAOFactory.h"

namespace pm {

// Calculation parameters of companies per competence (KPXF_BASE_TEMPCALC).
class TKPXF_EmpCalcMGR : public TDAOFactory {
public:
    static constexpr const char* kTable = "KPXF_BASE_TEMPCALC";

    TKPXF_EmpCalcMGR(DbContext& db, TComponent* owner, bool cad) : TDAOFactory(db, owner, cad, kTable) {}
    static std::unique_ptr<TKPXF_EmpCalcMGR> CreateMgr(DbContext& db, TComponent* owner, bool cad) {
        return std::make_unique<TKPXF_EmpCalcMGR>(db, owner, cad);
    }

    // The company's parameters in force at the competence; false when it has none (the getters
    // then answer 0, which pays by the fifth working day of the next month).
    bool Select_StringGrid_Calculo(int empresa, int competencia);
    // Every company's parameters in force at the competence, one row each (BDCODEMP, BDREFHOREMP).
    void Select_RelatorioPlanilha(int competencia);

    int GetPAGEMP() const { return FN("BDPAGEMP").AsInteger(); }
    int GetPAGEMPCONTR() const { return FN("BDPAGEMPCONTR").AsInteger(); }
    bool GetREFHOREMP() const { return FN("BDREFHOREMP").AsFlag(); }
    bool GetREFHOREMP_Bool() const { return GetREFHOREMP(); }
    // The unit the net pay is rounded up to; zero: not rounded.
    Currency GetARREDLIQEMP() const { return FN("BDARREDLIQEMP").AsCurrency(); }
    // Deductions above the earnings are carried to the next month.
    bool GetESTOUROEMP() const { return FN("BDESTOUROEMP").AsFlag(); }
    // The rule of an employee of that class group: the contributors' one for group 2.
    int GetRegraPagamento(int grupoClasse) const;
    // The payment date of the competence's payroll for that class group.
    TDateTime_VEK GetDataPagamento(int grupoClasse, const TReferencia_VEK& competencia,
                                   const std::vector<TDateTime_VEK>& feriados) const;
    // The date a payroll of the kind (the net-payroll report's codes: 6 the salary advance) is paid
    // by the company's rule in force at the competence: the competence's last calendar day for a
    // company that pays in the month, else the fifth working day of `competenciaSeguinte`; the
    // advance by its own rule. Empty when the competence is. The manager's rows are left selected.
    TDateTime_VEK GetDataPagamento(int empresa, int competencia, int tipoFolha, int competenciaSeguinte);
};

}  // namespace pm
