#pragma once
#include <memory>

#include "platform/core/Currency.h"
#include "platform/dao/TDAOFactory.h"
#include "platform/paycontrols/verbas/PagamentosDaCompetencia.h"

namespace pm {

// Manager of the FGTS record sheet (KPXF_EMP_TFICHAFGTS): per competence and kind of movement,
// the FGTS base and deposit the employee's payrolls took.
class TFichaFGTSMGR : public TDAOFactory {
public:
    static constexpr const char* kTable = "KPXF_EMP_TFICHAFGTS";

    TFichaFGTSMGR(DbContext& db, TComponent* owner, bool cad) : TDAOFactory(db, owner, cad, kTable) {}
    static std::unique_ptr<TFichaFGTSMGR> CreateMgr(DbContext& db, TComponent* owner, bool cad = false) {
        return std::make_unique<TFichaFGTSMGR>(db, owner, cad);
    }

    // For the bases consult of a complementary payroll: the payments of the competences it
    // complements, `refIni` to `refFim` (YYYYMM), made before the complement paid on `pagamento`
    // (yyyymmdd), one row each (their columns: PagamentosDaCompetencia.h).
    bool SelectCalculosFolhaComplementar(int codEmp, int codCol, int refIni, int refFim, int pagamento);
    // The same for a complement of an intermittent worker's call: every call's payroll of the
    // competence and the complements paid before this one.
    bool SelectCalculosFolhaComplementarInt(int codEmp, int codCol, int contrato, int competencia, int pagamento);
    // The sheet's rows of the company and employee, newest first, with the names and the text of
    // the kind (BDDESCTIPO_FFGTS), for the pick list of the register.
    bool SelectConsulta(int codEmp, int codCol);
    // The text of a kind of the register (1, 3, 4, 5, 7), empty for another code.
    static const char* DescricaoTipo(int tipo);

    int GetCODEMP() const { return FN("BDCODEMP").AsInteger(); }
    int GetCODCOL() const { return FN("BDCODCOL").AsInteger(); }
    int GetREF_FFGTS() const { return FN("BDREF_FFGTS").AsInteger(); }
    int GetTIPO_FFGTS() const { return FN("BDTIPO_FFGTS").AsInteger(); }
    Currency GetBFGTS_FFGTS() const { return Valor("BDBFGTS_FFGTS"); }
    Currency GetFGTS_FFGTS() const { return Valor("BDFGTS_FFGTS"); }

private:
    Currency Valor(const char* coluna) const { return FN(coluna).IsNull() ? Currency() : FN(coluna).AsCurrency(); }
    bool Pagamentos(const TPagamentosDaCompetencia& p);
};

}  // namespace pm
