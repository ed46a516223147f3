#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/Currency.h"
#include "platform/dao/TDAOFactory.h"
#include "platform/paycontrols/verbas/CalculoNaCompetencia.h"
#include "platform/paycontrols/verbas/TDAORecontabilizavel.h"

namespace pm {

class Transaction;

// The date a stored normal payroll of the competence pays (BDDATAPGTOFN) to one employee.
struct TPagamentoFolhaNormal {
    int empresa = 0;
    int colaborador = 0;
    TDateTime_VEK data;
};

// Manager of the stored normal payroll's headers (KPXF_EMP_TFOLHANORMAL): one per company,
// employee and competence, with its totals, bases and statutory values. Its verbas are
// TVerbaFNMGR's.
class TFolhaNormalMGR : public TDAOFactory, public TDAORecontabilizavel {
public:
    static constexpr const char* kTable = "KPXF_EMP_TFOLHANORMAL";

    TFolhaNormalMGR(DbContext& db, TComponent* owner, bool cad) : TDAOFactory(db, owner, cad, kTable), TDAORecontabilizavel(db, TFolhaRecontabilizada::FolhaNormal) {}
    static std::unique_ptr<TFolhaNormalMGR> CreateMgr(DbContext& db, TComponent* owner, bool cad) {
        return std::make_unique<TFolhaNormalMGR>(db, owner, cad);
    }

    bool TemFolhaNoMes(int codEmp, int codCol, int refFN);
    // The calculation of the competence is stored and was stored by the automated payroll run.
    bool IsFolhaAutomaticaNoMes(int codEmp, int codCol, int refFN);
    // The calculation of one employee; false when none is stored.
    bool Select_Calc(int codEmp, int codCol, int refFN);
    // A normal payroll stored in the competence; SearchCalculoTodos and SearchProcessoCalculo count
    // the calls of the intermittent payroll too.
    bool SearchCalculo(int codEmp, int codCol, int competencia) {
        return ExisteCalculoNaCompetencia(Db(), TCalculoArmazenado::FolhaNormal, codEmp, codCol, competencia);
    }
    bool SearchCalculoTodos(int codEmp, int codCol, int competencia) {
        return ExisteCalculoNaCompetencia(Db(), TCalculoArmazenado::FolhaNormalTodos, codEmp, codCol, competencia);
    }
    bool SearchProcessoCalculo(int codEmp, int codCol, int competencia) { return SearchCalculoTodos(codEmp, codCol, competencia); }
    // Every calculation of the company in the competence, by employee.
    void Select_Empresa(int codEmp, int refFN);
    // Every calculation of the employee, the latest competence first.
    void Select_Colaborador(int codEmp, int codCol);
    // Deletes the calculation with its verbas and their detail lines, all or nothing; false when
    // there was none.
    bool ExcluiCalc(int codEmp, int codCol, int refFN);
    // The same deletion in the caller's transaction, to land with the rest of its work; false when
    // there was none.
    static bool ExcluiCalc(Transaction& transacao, int codEmp, int codCol, int refFN);
    // The stored verbas, from `refInicial` on, of the companies `empresas` selects (a condition
    // over BDCODEMP) that some health-plan agreement of the company charges by formula: of the
    // normal payroll (BDTIPO 0), per service taker (1), of the intermittent payroll (2) and per
    // taker of it (3); columns BDCODEMP, BDCODCOL, BDREFFN (the taker's competence for taker rows),
    // BDORDEM, BDCODCONTTI, BDTIPO, BDCODVER, BDVALVFN, by company, employee, competence, taker
    // order and contract, so that the verbas of one calculation come together.
    void Select_ProcessoPlanoSaude(const SqlCommand& empresas, int refInicial);
    // The payment dates of the normal payrolls stored for `referencia` of the companies and
    // employees chosen (empty: all), by company, employee and date: where a complement paid inside
    // that payroll is paid.
    static std::vector<TPagamentoFolhaNormal> Pagamentos(DbContext& db, const std::vector<int64_t>& empresas,
                                                         const std::vector<int64_t>& colaboradores, int referencia);

    int GetCODEMP() const { return FN("BDCODEMP").AsInteger(); }
    int GetCODCOL() const { return FN("BDCODCOL").AsInteger(); }
    int GetREFFN() const { return FN("BDREFFN").AsInteger(); }
    TDateTime_VEK GetDATAPGTOFN() const { return FN("BDDATAPGTOFN").AsDate(); }
    Currency GetTOTPROVFN() const { return FN("BDTOTPROVFN").AsCurrency(); }
    Currency GetTOTDESCFN() const { return FN("BDTOTDESCFN").AsCurrency(); }
    Currency GetLIQUIDO() const { return FN("BDLIQUIDO").AsCurrency(); }
    Currency GetSALBASEFN() const { return FN("BDSALBASEFN").AsCurrency(); }
    Currency GetBINSSFN() const { return FN("BDBINSSFN").AsCurrency(); }
    Currency GetINSSFN() const { return FN("BDINSSFN").AsCurrency(); }
    Currency GetBIRRFFN() const { return FN("BDBIRRFFN").AsCurrency(); }
    Currency GetIRRFFN() const { return FN("BDIRRFFN").AsCurrency(); }
    Currency GetBFGTSFN() const { return FN("BDBFGTSFN").AsCurrency(); }
    Currency GetFGTSFN() const { return FN("BDFGTSFN").AsCurrency(); }
    Currency GetSALFAMFN() const { return FN("BDSALFAMFN").AsCurrency(); }
    bool GetFOLHAAUTOMATICA_Bool() const { return FN("BDFOLHAAUTOMATICA").AsFlag(); }

private:
    Filter Chave(int codEmp, int codCol, int refFN) const;
};

}  // namespace pm
