#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Currency.h"
#include "platform/core/TDateTime_VEK.h"
#include "platform/dao/TDAOFactory.h"
#include "platform/paycontrols/verbas/CalculoNaCompetencia.h"
#include "platform/paycontrols/model/TContabilizacaoMGR.h"

namespace pm {

struct TChaveFichaIRRF;

class TInconsistenciasCalc;
class Transaction;

// Manager of the stored complementary payrolls (KPXF_EMP_TFOLHACOMP): per employee and normal
// payroll competence BDREFFN, one per payment date BDREFFC (YYYYMMDD).
class TFolhaComplementarMGR : public TDAOFactory {
public:
    static constexpr const char* kTable = "KPXF_EMP_TFOLHACOMP";

    TFolhaComplementarMGR(DbContext& db, TComponent* owner, bool cad) : TDAOFactory(db, owner, cad, kTable) {}
    static std::unique_ptr<TFolhaComplementarMGR> CreateMgr(DbContext& db, TComponent* owner, bool cad = false) {
        return std::make_unique<TFolhaComplementarMGR>(db, owner, cad);
    }

    // The complementary payrolls stored over the competence's normal payroll for the companies and
    // employees the filters select, one line each ("Empresa 1, colaborador 5: pagamento em
    // 10/04/2026"); empty when there is none, and the normal payroll may then change.
    std::string TemFolhaComplementar(const Filter& empresas, const Filter& colaboradores, int refFN);
    // Positions the employee's complement of competence `refFN` paid on `refFC` (YYYYMMDD); false
    // when none is stored.
    bool TemFolha_CalculoIndividual(int codEmp, int codCol, int refFN, int refFC);
    // A complementary payroll of the competence (the one it complements), for the FGTS sheet.
    bool Search_FichaFGTS(int codEmp, int codCol, int competencia) {
        return ExisteCalculoNaCompetencia(Db(), TCalculoArmazenado::FolhaComplementar, codEmp, codCol, competencia);
    }
    // The employee's other complements of the competence, those not paid on `pagamento`: one line
    // each ("Pagamento em 10/04/2026"); empty when there is none.
    std::string TemFolhaComplementar_Comp(int codEmp, int codCol, int refFN, const TDateTime_VEK& pagamento);
    // A complement paid inside the normal payroll of `refVincFN` whose month is stored already: that
    // payroll paid it, and removing the complement leaves it paid there.
    static void ConsisteRefVincFN(DbContext& db, TInconsistenciasCalc& lista, int codEmp, int codCol, int refVincFN);
    // Deletes the complement with its verbas and its payment in the IR record sheet in the caller's
    // transaction; false when there was none.
    static bool ExcluiCalc(Transaction& transacao, int codEmp, int codCol, int refFC, int refFN);
    // The complement's own row of the IR record sheet: of its competence, paid on its date.
    static TChaveFichaIRRF ChaveFichaIR(int codEmp, int codCol, int refFC, int refFN);
    // The accounting entries of the stored complement (VW_UNION_CONS_CONTABILIZACAO_FC): earnings,
    // deductions, then the net pay.
    std::vector<TLancamentoContabil> ConsultaContabilizacao(int codEmp, int codCol, int refFN, int refFC) const;
    // The same over the competences refFNIni to refFNFim paid on refFC, each entry summed over them.
    std::vector<TLancamentoContabil> ConsultaContabilizacao(int codEmp, int codCol, int refFNIni, int refFNFim,
                                                            int refFC) const;
    // The entries of the view, of a normal payroll's complements (`codContTi` 0) or of the
    // complement of that intermittent call.
    static std::vector<TLancamentoContabil> Contabilizacao(DbContext& db, int codEmp, int codCol, int refFNIni,
                                                           int refFNFim, int refFC, int codContTi);

    // The header positioned.
    int GetCODTIPOFC() const { return Inteiro("BDCODTIPOFC"); }
    int GetCODACCONV() const { return Inteiro("BDCODACCONV"); }
    int GetREFVINCFN() const { return Inteiro("BDREFVINCFN"); }
    TDateTime_VEK GetDATAGRRFFC() const { return FN("BDDATAGRRFFC").IsNull() ? TDateTime_VEK() : FN("BDDATAGRRFFC").AsDate(); }
    std::string GetIDDEMONSTRATIVO() const {
        return FN("BDIDDEMONSTRATIVO").IsNull() ? std::string() : FN("BDIDDEMONSTRATIVO").AsString();
    }
    Currency GetINSSFC() const { return Valor("BDINSSFC"); }
    Currency Valor(const char* coluna) const { return FN(coluna).IsNull() ? Currency() : FN(coluna).AsCurrency(); }
    int Inteiro(const char* coluna) const { return FN(coluna).IsNull() ? 0 : FN(coluna).AsInteger(); }
};

}  // namespace pm
