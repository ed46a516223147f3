#pragma once
#include <memory>
#include <set>
#include <utility>
#include <string>

#include "platform/core/Currency.h"
#include "platform/core/TDateTime_VEK.h"
#include "platform/dao/TDAOFactory.h"
#include "platform/paycontrols/verbas/TDAORecontabilizavel.h"
#include "platform/paycontrols/verbas/TGravadorFichaIRRF.h"
#include "platform/staff/employees/TSituacaoFuncionario.h"

namespace pm {

class Transaction;

// Manager of the stored intermittent payrolls' headers (KPXF_EMP_TFOLHAINT): one per company,
// employee, call (BDCODCONTTI) and competence, with its payment date, bases and statutory values.
// Its verbas are TKPXF_EMP_TVERBAINTMGR's. The flag is kept for the screens that pass it.
class TKPXF_EMP_TFOLHAINTMGR : public TDAOFactory, public TDAORecontabilizavel {
public:
    static constexpr const char* kTable = "KPXF_EMP_TFOLHAINT";

    TKPXF_EMP_TFOLHAINTMGR(DbContext& db, TComponent* owner, bool cad) : TDAOFactory(db, owner, cad, kTable), TDAORecontabilizavel(db, TFolhaRecontabilizada::FolhaIntermitente) {}
    static std::unique_ptr<TKPXF_EMP_TFOLHAINTMGR> CreateMgr(DbContext& db, TComponent* owner, bool cad) {
        return std::make_unique<TKPXF_EMP_TFOLHAINTMGR>(db, owner, cad);
    }

    // The notice report of intermittent contracts. The conditions come with their bound codes over
    // "F.BDCODEMP", "F.BDCODCOL", "CC.BDCODTPCC", "COLVINC.BDCODSINTRAB", "COLCONVINC.BDCODCLA" and
    // "VD.BDCODTFUC". Every row tells whether the employee's contract is intermittent at the
    // competence (BDINTERMITENTE) and his names and dates (BDNOMCOLUPPER, BDNOMCOL, BDDATAADMCOL,
    // BDDATARESCISAO).
    // History: the earning and deduction verbas of his stored intermittent payrolls before the
    // competence, newest month first (BDREFFN, BDCODVER, BDDESCVER, BDTIPOCODVER, BDVALVFN,
    // BDORDEMVER).
    bool Select_RelatorioAvisoPrevio(const SqlCommand& empresas, const SqlCommand& colaboradores, int competencia,
                                     TSituacaoFuncionario situacao, const SqlCommand& centros, const SqlCommand& sindicatos,
                                     const SqlCommand& classes, const SqlCommand& funcoes);
    // Month: one row per employee with a call worked in the competence.
    bool Select_RelatorioAvisoPrevioMes(const SqlCommand& empresas, const SqlCommand& colaboradores, int competencia,
                                        TSituacaoFuncionario situacao, const SqlCommand& centros, const SqlCommand& sindicatos,
                                        const SqlCommand& classes, const SqlCommand& funcoes);

    // Positions the payroll of the call in the competence; false when none is stored.
    bool TemFolhaNoMes(int codEmp, int codCol, int codContTi, int referencia);
    // The calls (employee, BDCODCONTTI) of the company with a payroll stored for the competence.
    std::set<std::pair<int, int>> ChamadosGravados(int codEmp, int referencia);
    // The other calls' payrolls of the competence (the bases the call is taxed with): per row the
    // call, its payment (BDDATAPAGTI), its INSS bases and INSS of the month, of the vacation in the
    // payroll and of the 13th salary, its salário-família base and amount, its IR bases.
    void Select_BasesCalculoIndividual(int codEmp, int codCol, int codContTi, int referencia, const TDateTime_VEK& pagamento);
    // The call's rows of the IR sheet: its month and the 13th salary paid with it.
    static TChaveFichaIRRF ChaveFichaIR(int codEmp, int codCol, int codContTi, int referencia);
    // Deletes the call's payroll with its verbas and their detail, and its IR sheet rows, in the
    // caller's transaction; false when there was none.
    static bool ExcluiCalc(Transaction& transacao, int codEmp, int codCol, int codContTi, int referencia);

    TDateTime_VEK GetDATAPAGTO() const { return FN("BDDATAPGTOFN").IsNull() ? TDateTime_VEK() : FN("BDDATAPGTOFN").AsDate(); }
    std::string GetIDDEMONSTRATIVO() const {
        return FN("BDIDDEMONSTRATIVO").IsNull() ? std::string() : FN("BDIDDEMONSTRATIVO").AsString();
    }
    Currency Valor(const char* coluna) const { return FN(coluna).IsNull() ? Currency() : FN(coluna).AsCurrency(); }
    // The columns of Select_BasesCalculoIndividual.
    int GetCODCONTTI() const { return FN("BDCODCONTTI").AsInteger(); }
    Currency GetBINSSFN() const { return Valor("BINSSFN"); }
    Currency GetBINSSFEFOLFN() const { return Valor("BINSSFEFOLFN"); }
    Currency GetINSSFN() const { return Valor("INSSFN"); }
    Currency GetINSSFEFOLFN() const { return Valor("INSSFEFOLFN"); }
    Currency GetBINSS13FN() const { return Valor("BINSS13FN"); }
    Currency GetINSS13FN() const { return Valor("INSS13FN"); }
    Currency GetBSALFAMFN() const { return Valor("BSALFAMFN"); }
    Currency GetSALFAMFN() const { return Valor("SALFAMFN"); }
};

}  // namespace pm
