#pragma once
#include <memory>

#include "platform/core/Currency.h"
#include "platform/dao/TDAOFactory.h"
#include "platform/paycontrols/verbas/PagamentosDaCompetencia.h"

namespace pm {

// Manager of the INSS record sheet (KPXF_EMP_TFICHAINSS): per competence, the INSS bases and
// contributions of the month and of the 13th salary the employee's payrolls took.
class TFichaINSSMGR : public TDAOFactory {
public:
    static constexpr const char* kTable = "KPXF_EMP_TFICHAINSS";

    TFichaINSSMGR(DbContext& db, TComponent* owner, bool cad) : TDAOFactory(db, owner, cad, kTable) {}
    static std::unique_ptr<TFichaINSSMGR> CreateMgr(DbContext& db, TComponent* owner, bool cad = false) {
        return std::make_unique<TFichaINSSMGR>(db, owner, cad);
    }

    // For the bases consult of a complementary payroll: the payments of the competences it
    // complements, `refIni` to `refFim` (YYYYMM), made before the complement paid on `pagamento`
    // (yyyymmdd), one row each (their columns: PagamentosDaCompetencia.h).
    bool SelectCalculosFolhaComplementar(int codEmp, int codCol, int refIni, int refFim, int pagamento);
    // The same for a complement of an intermittent worker's call: every call's payroll of the
    // competence and the complements paid before this one.
    bool SelectCalculosFolhaComplementarInt(int codEmp, int codCol, int contrato, int competencia, int pagamento);
    // The sheet's rows of the company and employee, newest first, with the names, for the pick
    // list of the register.
    bool SelectConsulta(int codEmp, int codCol);

    int GetCODCOL() const { return FN("BDCODCOL").AsInteger(); }
    int GetREF_FINSS() const { return FN("BDREF_FINSS").AsInteger(); }
    Currency GetBINSSN_FINSS() const { return Valor("BDBINSSN_FINSS"); }
    Currency GetINSSN_FINSS() const { return Valor("BDINSSN_FINSS"); }
    Currency GetBINSS13_FINSS() const { return Valor("BDBINSS13_FINSS"); }
    Currency GetINSS13_FINSS() const { return Valor("BDINSS13_FINSS"); }
    Currency GetBINSSC13_FINSS() const { return Valor("BDBINSSC13_FINSS"); }
    Currency GetINSSC13_FINSS() const { return Valor("BDINSSC13_FINSS"); }

private:
    Currency Valor(const char* coluna) const { return FN(coluna).IsNull() ? Currency() : FN(coluna).AsCurrency(); }
    bool Pagamentos(const TPagamentosDaCompetencia& p);
};

}  // namespace pm
