#pragma once
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/core/TDateTime_VEK.h"
#include "platform/dao/TSQLMGR.h"

namespace pm {

class TCONF_CONTAS_ONLINEMGR;
class TContabilizacaoMGR;
class TDAORecontabilizavel;
class TEdit_Codigo_Padrao;
class TInconsistencias_VEK;
class TLogEvent;
class TfrStatusProcesso;
class Transaction;

// Posts again to the accounting the normal and intermittent payroll of one employee in one month
// after the FGTS figures of the termination changed: the old on-line postings are replaced, a
// request row tells the accounting module, an audit entry records the run. Everything the run
// writes lands in one transaction: an error or a cancel leaves the old postings as they were.
class TContabilizacaoSaldoFGTSMgr : public TSQLMGR {
public:
    // The resource whose locks forbid the re-posting.
    static constexpr const char* kRecurso = "frLancamentoRescisaoColaborador";
    // The pending postings (or batches) written in one block.
    static constexpr size_t kLimitePendentes = 5000;
    // This module among the suite's systems.
    static constexpr int kSistema = 2;
    static constexpr int kTipoIntegracao = 200;

    TContabilizacaoSaldoFGTSMgr(DbContext& db, TComponent* owner);
    ~TContabilizacaoSaldoFGTSMgr() override;
    static std::unique_ptr<TContabilizacaoSaldoFGTSMgr> CreateMgr(DbContext& db, TComponent* owner) {
        return std::make_unique<TContabilizacaoSaldoFGTSMgr>(db, owner);
    }

    // The company has neither an accounting lock nor an entry lock on the month for the user.
    static bool ValidaBloqEnc(DbContext& db, int empresa, int referencia, TComponent* owner);
    // The termination month's FGTS figures (BDFGTSMESANT, BDFGTSMES, BDSALDO, BDPERCMULTA40, BDCALCRESC).
    static SqlCommand GetSelectCalcMesResc(int empresa, int colaborador, int referencia);
    // The company's name at the competence (its latest name before it, else its first after it).
    static std::string NomeEmpresa(DbContext& db, int empresa, int referencia);

    // The run in a transaction of its own, committed when it succeeded; then its result is shown.
    void Executa();
    // The run inside the caller's transaction: what it writes lands with the caller's work, whose
    // commit is the caller's (only when this answers true). The result is shown by FimProcesso.
    bool ExecutaNaTransacao(Transaction& transacao);
    void FimProcesso();

    TEdit_Codigo_Padrao* FEdit = nullptr;
    int FCodCol = 0;
    int FReferencia = 0;
    TInconsistencias_VEK* Inconsistencias = nullptr;

    // The request number the last successful run stored (0: none).
    int Ordem() const { return ordem_; }

private:
    void InicioProcesso();
    bool Processo(Transaction& t);
    void ExecutaRecontabiliza(Transaction& t, int plano, int empresa, const TDateTime_VEK& inicio, const TDateTime_VEK& fim);
    struct TDaoRH;
    void ExecutaProcessoDao(Transaction& t, TDaoRH& item, int plano, int empresa, const TDateTime_VEK& inicio,
                            const TDateTime_VEK& fim);
    // Writes the pending postings (after `script`); an intermediate flush only once a block is full.
    void ExecutaScript(Transaction& t, bool fim, const std::vector<SqlCommand>& script);
    void SalvaRecontabilizacao(Transaction& t, int empresa, const TDateTime_VEK& inicio, const TDateTime_VEK& fim);
    void GravaLog(Transaction& t, const std::string& status, int empresa, const TDateTime_VEK& inicio, const TDateTime_VEK& fim);
    // In a developer run, the statements of a block written, as the next free dump of the user's
    // private folder.
    void DumpDepuracao(const std::vector<SqlCommand>& script);
    // The next request number.
    static int GetChave_KQMB_EMP_TRECONTABILIZACAO(Transaction& t);
    void Categoria(std::string grupo);
    void Erro(std::string texto);
    int Empresa() const;

    std::set<int> FTiposProcRecontabiliza;
    std::vector<std::string> FNomesProcRecontabiliza;
    struct TDaoRH {
        std::string classe;
        std::unique_ptr<TDAOFactory> dao;
        TDAORecontabilizavel* recontabiliza = nullptr;
    };
    // By position as text: "0", "1", ...
    std::map<std::string, TDaoRH> FListaDaoRH;
    TfrStatusProcesso* FStatus = nullptr;
    std::unique_ptr<TContabilizacaoMGR> contabilizacao_;
    std::unique_ptr<TCONF_CONTAS_ONLINEMGR> configuracao_;
    std::unique_ptr<TLogEvent> log_;
    std::string categoria_;
    int ordem_ = 0;
};

}  // namespace pm
