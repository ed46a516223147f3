#pragma once
#include <memory>

#include "platform/core/Currency.h"
#include "platform/dao/TDAOFactory.h"

namespace pm {

// The bank of hours (KPXF_EMP_TLANBANCOHORAS): per company, employee and competence the hours
// credited and debited in the month. Balances add the months before as the company keeps its
// references at the competence asked: hours and minutes (BDREFHOREMP 'TRUE', 7,30 is 7h30, added
// as a clock adds) or decimal hours (7,50 is 7h30). A balance may be negative.
class TKPXF_EMP_TLANBANCOHORASMGR : public TDAOFactory {
public:
    static constexpr const char* kTable = "KPXF_EMP_TLANBANCOHORAS";

    TKPXF_EMP_TLANBANCOHORASMGR(DbContext& db, TComponent* owner, bool cad) : TDAOFactory(db, owner, cad, kTable) {}
    static std::unique_ptr<TKPXF_EMP_TLANBANCOHORASMGR> CreateMgr(DbContext& db, TComponent* owner, bool cad) {
        return std::make_unique<TKPXF_EMP_TLANBANCOHORASMGR>(db, owner, cad);
    }

    // The balance before the competence.
    Currency GetSaldoInicial(int empresa, int colaborador, int competencia);
    // The competence's row (credit and debit null when none is stored) with BDSALDOFINAL, the
    // balance after the month.
    void SelectSaldoCompetencia(int empresa, int colaborador, int competencia);
    // The company's calculation parameters in force at the competence, with BDREFHOREMP.
    void SelectReferenciaEmHoras(int empresa, int competencia);
    bool ReferenciaEmHoras(int empresa, int competencia);
    // The entries with the company's and the employee's names, the entry type's description and
    // the company's BDREFHOREMP at the row's competence;
    // the conditions are over "bh.bdcodemp" and "bh.bdcodcol" (empty: all).
    void SelectConsulta(const SqlCommand& empresas, const SqlCommand& colaboradores);

    // `a` + `b` as the bank adds them.
    static Currency Soma(Currency a, Currency b, bool emHoras);
    static Currency Subtrai(Currency a, Currency b, bool emHoras) { return Soma(a, -b, emHoras); }

private:
    Currency Saldo(int empresa, int colaborador, int competencia, bool incluiMes);
};

}  // namespace pm
