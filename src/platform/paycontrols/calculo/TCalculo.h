#pragma once
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/DevolveMemoriaAoFim.h"
#include "platform/core/TDateTime_VEK.h"
#include "platform/core/TReferencia_VEK.h"
#include "platform/db/DbValue.h"
#include "platform/paycontrols/model/TBasesFolha.h"
#include "platform/paycontrols/model/TInconsistenciasCalc.h"
#include "platform/paycontrols/model/TSelecaoCalculo.h"
#include "platform/staff/contract/TParCalculo.h"
#include "platform/staff/contract/TRHCOLAB_CONTR.h"

namespace pm {

class DbContext;
class TComponent;
class TContabilizacaoMGR;
class TTabelasCalculo;
class Statement;
class Transaction;
class TUltimoDiaUtilAte;

// A stored calculation a general deletion removed whose remuneration statement was sent to the
// eSocial: the statement to exclude.
struct TCalculoExcluido {
    int colaborador = 0;
    std::string idDemonstrativo;
    int referencia = 0;  // the competence the statement declared
    int tipoEvento = 0;
    bool terceiro = false;  // `colaborador` is a self-employed contributor, the statement his service's
};

// How the kind's calculation stands towards the employee's other employment links: which of the
// links' rows (BDTIPOCALC) it follows and which stored calculation of the other link it waits for.
enum class TMultiplosVinculos { Nenhum, FolhaNormal, DecimoTerceiro, Complemento13 };

// Base of the payroll engines: the cursor over the employees a run selects (rows of
// KPX_EMP_TCOLCON with their contract at the competence) and the calculations pending for the
// commit. A kind of payroll calculates the current employee (Execute) and writes its pending
// calculations (CommitCalculo) into its stored tables, all in one transaction. The engine goes
// with its run, and the memory the run freed goes back to the system with it.
class TCalculo : private DevolveMemoriaAoFim {
public:
    // `dataModule`, `dataSet` and `tabela` name where the employee rows come from
    // ("dmRHEmpresaConsulta", "tbColCon_RH", "KPX_EMP_TCOLCON"); the two flags are kept for the
    // kinds that use them.
    TCalculo(DbContext& db, TComponent* owner, std::string_view dataModule, std::string_view dataSet, std::string_view tabela,
             int flag1, int flag2);
    virtual ~TCalculo();
    TCalculo(const TCalculo&) = delete;
    TCalculo& operator=(const TCalculo&) = delete;

    // False: the engine keeps its calculations pending until CommitCalculo; true: each one is
    // written as soon as it is made.
    void pGravaCalculo(bool grava) { grava_ = grava; }
    // The list the engine writes its problems into; without one it keeps its own.
    void SetInconsistencia(TInconsistenciasCalc& lista) { inconsistencias_ = &lista; }
    TInconsistenciasCalc& GetInconsistencias() { return *inconsistencias_; }

    // The bases and taxes of the last calculation of the current employee, as the calculation
    // screens' bases panels show them (all zero when nothing is pending). A kind whose screen shows
    // no bases panel keeps the default, which throws Error.
    virtual TBasesFolha BasesFolha() const;

    // Selects the employees of the selection's competence (Error without one) and positions the
    // cursor on the first; the selection's unions, classes, functions and cost centres take the
    // place of the run parameters' (a list given empty takes no one). The run parameters pick who
    // takes part (terminations, intermittent contracts ...); the selection's first and last day
    // bound the period.
    virtual void Select_Calc(const TSelecaoCalculo& selecao, TTabelasCalculo& tabelas, TParCalculo& par);

    bool Eof() const { return atual_ >= colaboradores_.size(); }
    void First() { atual_ = 0; }
    void Next() {
        if (!Eof()) ++atual_;
    }
    int RecordCount() const { return static_cast<int>(colaboradores_.size()); }
    // The contract of the current employee; Error at the end of the cursor.
    const TRHCOLAB_CONTR& GetContrato() const;
    int GetCodEmp() const { return GetContrato().GetCodEmp(); }
    int GetCodCol() const { return GetContrato().GetCodCol(); }
    const TReferencia_VEK& GetCompetencia() const { return competencia_; }
    bool DemitidoNoMes() const { return GetContrato().DemitidoNoMes(); }

    // What a general run reads once per company of its selection, at the first of its employees
    // it reaches, and keeps for the run: the company's situation in the competence, who has the
    // kind's calculation of the run stored, and the employees' multiple employment links.
    struct TDadosEmpresa {
        bool inativa = false;
        std::set<int> armazenados;
        // with a link of another contract of this database under the kind's calculation
        std::set<int> multiplosVinculos;
        // whose links changed after they were organised: their CPF
        std::map<int, std::string> vinculosAlterados;
    };
    const TDadosEmpresa& DadosEmpresa(int empresa);
    // The employee's other links whose calculation of the kind in the competence is not stored yet,
    // which must be calculated first. The employee's company was read (DadosEmpresa).
    struct TVinculoSemCalculo {
        int empresa = 0;
        int colaborador = 0;
        int autonomo = 0;
        std::string cpf;  // the employee's, whose links are organised by it
    };
    std::vector<TVinculoSemCalculo> VinculosSemCalculo(int empresa, int colaborador);
    virtual TMultiplosVinculos MultiplosVinculos() const { return TMultiplosVinculos::Nenhum; }

    // Whether the employee's calculation waits for the commit (the last Execute calculated him).
    virtual bool TemPendente(int /*empresa*/, int /*colaborador*/) const { return false; }
    // The net of the last calculation.
    virtual Currency GetLiquido() const { return {}; }
    // The postings of the calculations, when the kind makes any.
    virtual TContabilizacaoMGR* Contabilizacao() { return nullptr; }
    // Deletes in `transacao` the kind's stored calculations of the selection's competence for the
    // employees of `empresa`, with what hangs on them; answers the statements sent for them that the
    // eSocial must exclude. Error for a kind without a general deletion.
    virtual std::vector<TCalculoExcluido> ExcluiArmazenados(Transaction& transacao, int empresa,
                                                            const std::vector<int>& colaboradores);

    // Calculates the current employee.
    virtual void Execute() = 0;
    // Calculates every employee from the current one to the end of the cursor.
    void ExecuteTodos();

    // Writes every pending calculation in one transaction: all of them land or none.
    void CommitCalculo();
    // The same, with `junto` (what follows from the calculations, e.g. their apportionment) run in
    // that transaction after them, to land with them or not at all.
    void CommitCalculo(const std::function<void(Transaction&)>& junto);
    // Writes every pending calculation in the caller's transaction, to land with the rest of its
    // work. They stay pending until FreeCalc or RollbackCalculo, so that when the caller's
    // transaction fails nothing is lost and the same calculation can be written again.
    void CommitCalculo(Transaction& transacao);
    // Runs `escreve` (the pending calculations' writes and what is written with them) in
    // `transacao`. A writer deletes what hangs on a header only when it replaces a stored one, since
    // a header's rows are written and deleted with it; rows another hand left under a key written
    // anew make the writes collide: they are then undone and done again with every header's rows
    // deleted first (ApagaDependentes). Nested calls run inside the outer one's.
    void GravaTolerandoRestos(Transaction& transacao, const std::function<void()>& escreve);
    // Discards the pending calculations.
    void RollbackCalculo() { Descarta(); }
    // Discards the pending calculation of one employee (one that must not be stored), keeping
    // the others of the batch.
    virtual void RollbackColaborador(int empresa, int colaborador);
    // Releases the pending state and the results of the last run.
    virtual void FreeCalc() { Descarta(); }
    // A new batch after a commit: nothing to do, the commit leaves none pending.
    void PrepareGravacao() {}
    virtual int Pendentes() const = 0;

    // The processes reconciled in a run; emptied at the start of each run.
    void InicializaProcessoConciliado() { conciliados_.clear(); }

    // The engine's one-byte option that the individual screens switch on.
    bool FIndividual = false;

protected:
    // The parts of the contracts (TRHCOLAB_CONTR::TParte) the kind uses, read for a company read
    // whole; the selection adds those its filters test.
    virtual unsigned PartesContrato() const { return TRHCOLAB_CONTR::kTodasAsPartes; }
    // The selection is made: load what the run needs once.
    virtual void Selecionou() {}
    // The kind's part of DadosEmpresa (who has its calculation stored, and what else it keeps of
    // the company for the run), read in `leitura`.
    virtual void LeEmpresa(Transaction& leitura, int empresa, TDadosEmpresa& dados);
    virtual void Grava(Transaction& transacao) = 0;
    virtual void Descarta() = 0;

    // The run parameters of the last selection.
    const TParCalculo& Par() const { return par_; }
    // Whether the kind's writer leaves undeleted what would hang on a header it inserts (and so
    // asks GravaTolerandoRestos to redo the writes when rows left behind collide); the writes of the
    // others run as they are.
    virtual bool DispensaApagarNovos() const { return false; }
    // The two writes of a header row, `into` its table (its columns and values, "into T (...) values
    // (...)") in the transaction: an insert, and "update or insert ... matching (`chave`) returning
    // old.BDCODEMP" over a stored one.
    struct TEscritaCabecalho {
        std::shared_ptr<Statement> insere;
        std::shared_ptr<Statement> substitui;
    };
    static TEscritaCabecalho PreparaCabecalho(Transaction& transacao, const std::string& into, const char* chave);
    // Writes a header row with `valores`, and answers whether the rows hanging on it are deleted
    // before its new ones. One `armazenado` (some stored as his company was read: DadosEmpresa)
    // goes by the matching write: the rows of a header it replaced are deleted. Another's is
    // inserted, cheaper than the matching (nothing hangs on a new header): one stored meanwhile by
    // another hand makes the insert collide, and GravaTolerandoRestos writes everything again, then
    // by the matching with every header's rows deleted. Outside GravaTolerandoRestos every header
    // goes by the matching.
    bool GravaCabecalho(const TEscritaCabecalho& escrita, bool armazenado, const DbParams& valores);

    DbContext& db_;
    TComponent* owner_;
    TInconsistenciasCalc* inconsistencias_;
    TReferencia_VEK competencia_;
    TDateTime_VEK inicio_, fim_;
    TTabelasCalculo* tabelas_ = nullptr;
    bool grava_ = true;
    // The companies the selection read whole: the kind reads their other data whole too.
    std::set<int> empresasEmLote_;

    // The latest day the banks open up to `data` at the employee's place; a company read whole
    // has its holidays and place read once for all its employees.
    TDateTime_VEK UltimoDiaUtilAte(int empresa, int colaborador, const TDateTime_VEK& data);

private:
    // The transfers out of a company, and the situations and vacations of its employees in the
    // period, by employee.
    struct Eventos {
        std::map<int, TDateTime_VEK> transferencias;
        std::multimap<int, std::pair<TDateTime_VEK, TDateTime_VEK>> situacoes;
        std::multimap<int, std::pair<TDateTime_VEK, TDateTime_VEK>> ferias;
    };
    // Read only for the filters the run parameters switch on; `colaboradores` empty: all of them.
    Eventos LeEventos(int empresa, const std::vector<int>& colaboradores) const;
    // The run parameters let the employee take part: the contract's filters, a transfer out of
    // the company, the situations and the vacations in the period.
    bool Admite(const TRHCOLAB_CONTR& contrato, const Eventos& eventos) const;

    TInconsistenciasCalc propria_;
    TParCalculo par_;
    std::map<int, TDadosEmpresa> empresas_;
    std::vector<TRHCOLAB_CONTR> colaboradores_;
    size_t atual_ = 0;
    std::vector<int> conciliados_;
    std::unique_ptr<TUltimoDiaUtilAte> diasUteis_;
    bool apagaRestos_ = false;
    bool gravando_ = false;  // inside GravaTolerandoRestos
};

}  // namespace pm
