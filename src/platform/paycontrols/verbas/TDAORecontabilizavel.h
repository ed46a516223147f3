#pragma once
#include <functional>
#include <string>
#include <vector>

#include "platform/core/TDateTime_VEK.h"

namespace pm {

class DbContext;
class IListaProblemas;
class TCONF_CONTAS_ONLINEMGR;
class TContabilizacaoMGR;
class Transaction;
struct SqlCommand;

// Where a kind of stored payroll keeps its calculations, for its on-line postings.
struct TDescritorRecontabilizacao {
    const char* cabecalho;   // header table: its name is the postings' kind of payroll
    const char* verbas;      // its verbas
    const char* referencia;  // competence column, in both
    const char* valor;       // amount of a verba
    // employer's FGTS of the month and of the 13th salary, in the header; none for the takers'
    // apportionments, whose employer's FGTS is the header's
    const char* fgts;
    const char* fgts13;
    bool contrato;           // keyed by the intermittent call (BDCODCONTTI)
    bool tomador;            // keyed by the service taker (BDORDEM)
    // The taker table that apportions this payroll: a calculation it apportions is posted there.
    const char* rateadoEm;
    // Posts the termination's FGTS fine; unless a calculation of `multaEm` in the month does.
    bool multa;
    const char* multaEm;
    const char* descricao;
};

// The stored payrolls that post on-line.
enum class TFolhaRecontabilizada { FolhaNormal, FolhaTomador, FolhaIntermitente, FolhaTomadorIntermitente };
const TDescritorRecontabilizacao& DescritorRecontabilizacao(TFolhaRecontabilizada folha);

// The on-line postings (integration 200) of a kind of stored payroll, posted again for a period:
// each earning and deduction from its formula's debit to its credit account ("VERBA" + code), the
// net to pay ("LIQUIDO"), the employer's FGTS ("FGTS") and, in the termination month, the FGTS fine
// on the base for termination purposes ("MULTAFGTS"). The postings go to the integration as
// pending rows, one batch per calculation; the run writes them and replaces the old ones with the
// delete script.
class TDAORecontabilizavel {
public:
    // Formulas of the postings, as the account configuration names them.
    static constexpr const char* kFormulaVerba = "VERBA";
    static constexpr const char* kFormulaLiquido = "LIQUIDO";
    static constexpr const char* kFormulaFGTS = "FGTS";
    static constexpr const char* kFormulaMulta = "MULTAFGTS";

    TDAORecontabilizavel(DbContext& db, TFolhaRecontabilizada folha) : db_(db), descritor_(DescritorRecontabilizacao(folha)) {}
    virtual ~TDAORecontabilizavel() = default;

    std::string GetDescricaoClasseRecontabiliza() const { return descritor_.descricao; }
    const char* NomeTabelaFisica() const { return descritor_.cabecalho; }
    // The statements that remove the postings of the period (of the one employee in single-employee
    // mode) written by earlier transactions: those the running one writes stay.
    virtual std::vector<SqlCommand> GetScriptDeleteIntermediarios(int plano, int empresa, const TDateTime_VEK& inicio,
                                                                  const TDateTime_VEK& fim) const;
    // Posts the stored calculations of the period into the integration given by
    // SetContabilizacaoAux, with the accounts of `configuracao`; an amount whose formula has no
    // accounts is reported once to `problemas` and not posted.
    virtual void ReContabiliza(int plano, int empresa, const TDateTime_VEK& inicio, const TDateTime_VEK& fim,
                               const TCONF_CONTAS_ONLINEMGR& configuracao, IListaProblemas& problemas);

    void SetContabilizacaoAux(TContabilizacaoMGR* contabilizacao) { contabilizacao_ = contabilizacao; }
    void SetStatusRecontabilizacao(std::function<void()> progresso) { progresso_ = std::move(progresso); }
    // Single-employee mode: only that employee's calculations (0: the whole company).
    void SetColaboradorRecontabiliza(int colaborador) { colaborador_ = colaborador; }
    // The run's transaction, which the calculations are read in (what it changed is seen); without
    // one they are read in a transaction of their own.
    void SetTransacaoRecontabiliza(Transaction* transacao) { transacao_ = transacao; }
    void CarregaEstruturaTabela() { contabilizacao_ = nullptr; }

    // Called after each posting made, so that the run can write the pending ones in blocks.
    std::function<void()> FonExecuteContabilizacaoManual;

private:
    DbContext& db_;
    const TDescritorRecontabilizacao& descritor_;
    TContabilizacaoMGR* contabilizacao_ = nullptr;
    std::function<void()> progresso_;
    int colaborador_ = 0;
    Transaction* transacao_ = nullptr;
};

}  // namespace pm
