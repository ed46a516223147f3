#pragma once
#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Currency.h"
#include "platform/core/TDateTime_VEK.h"
#include "platform/db/DbValue.h"
#include "platform/paycontrols/calculo/TDescritorCalculo.h"
#include "platform/paycontrols/model/TInconsistenciasCalc.h"
#include "platform/paycontrols/model/TSelecaoCalculo.h"
#include "platform/screens/paycontrols/TConsultaVerbasCongeladas.h"
#include "platform/staff/contract/TParCalculo.h"
#include "platform/staff/contract/TTabelasCalculo.h"
#include "platform/vekcontrols/TInconsistencias_VEK.h"
#include "platform/vekcontrols/TfrProcesso_Padrao_VEK.h"

namespace pm {

class TCalculo;
class TCheckBox;
class TGroupBox;
class TEdit_Codigo_Padrao;
class TEdit_Codigo_Search_VEK;
class TEdit_Competencia_VEK;
class TLabel;
class TLogEvent;
class TRHCOLAB_CONTR;
class TTravaCalculoGeral;
class Transaction;

// The base of the company-wide calculations: the company, employee, union, class, function and
// cost-centre filters (each a code typed or a multi-selection), the competence, the run over the
// employees the kind's engine selects, and the deletion of the kind's stored calculations. The
// kind is a row of TDescritorCalculo; its screen adds only what its rules make different.
//
// A run reads the screen once into Par() and then walks the engine's cursor, one employee per
// Processo: the kind's early refusals, the inactive company, the company checks (eSocial period,
// calculation lock, posting locks, closed fiscal year: once per company and run), the kind's
// decision, the wait for the other employment links, the batch rule of the descriptor, the
// calculation and its acceptance. A batch lands in one transaction with what follows from it
// (JuntoDoLote); a batch the database refuses leaves nothing of it and names its employees, each
// under his company. A company's audit entry is written once its rows are stored. The run holds
// each company it reaches until it ends (the same run in course elsewhere is a company check), so
// that the same kind, company and competence is never calculated by two runs at once.
//
// spExcluir deletes, company by company, what the calculation's own filters select: after the
// confirmation and, when FPedeSenhaAdm, an administrator's authorisation; each company's deletion,
// its eSocial exclusions and its audit entry land in one transaction, so a failure keeps the
// companies deleted before and nothing half of the one that failed. Locked companies are passed
// over and named at the end. The deletion ended when it reached the companies it may delete
// (UltimaExecucaoConcluida, as a run tells it); refused, failed or with every company locked, not.
class TfrPadraoCalculo_Geral : public TfrProcesso_Padrao_VEK {
public:
    TfrPadraoCalculo_Geral(TComponent* owner, const TDescritorCalculo& descritor);
    ~TfrPadraoCalculo_Geral() override;

    TLabel* lbCODEMP;
    TEdit_Codigo_Search_VEK* edCODEMP;
    TLabel* lbCODCOLCON;
    TEdit_Codigo_Search_VEK* edCODCOL;
    TSpeedButton* spConsultaCol;
    TLabel* lbCODSINTRAB;
    TEdit_Codigo_Search_VEK* edCODSINTRAB;
    TLabel* lbCODCLA;
    TEdit_Codigo_Search_VEK* edCODCLA;
    TLabel* lbCODTFUC;
    TEdit_Codigo_Search_VEK* edCODTFUC;
    TLabel* lbCODTPCC;
    TEdit_Codigo_Search_VEK* edCODTPCC;
    TLabel* lbReferencia;
    TEdit_Competencia_VEK* edReferencia;
    TSpeedButton* spExcluir;
    // The consult of the kind's stored calculations (the descriptor's); hidden when the module
    // registers none.
    TSpeedButton* spConsulta;
    TSpeedButton* spSeparadorInconsistencias;
    TSpeedButton* spAviso;
    // "Filtros de cálculo": who of the month takes part (the kinds add their own options to it).
    TGroupBox* gbcFiltrosCalculo;
    TCheckBox* ckCalcularDemitidos;
    TCheckBox* ckCalcularTransferidos;
    TCheckBox* ckCalcularFerias;
    TCheckBox* ckCalcularSituacoes;

    const TDescritorCalculo& Descritor() const { return descritor_; }

    // Position 0, a company edit: its code (or nothing) is the company typed here.
    void SetListaObj(const TListaObj& lista) override;

    // The codes chosen in a filter's consult; empty: the code typed, if any.
    void SetMultiSelecao(TEdit_Codigo_Padrao* edit, std::vector<int64_t> codigos);
    // The codes a filter selects: the multi-selection, else the code typed; empty: all.
    std::vector<int64_t> Selecao(const TEdit_Codigo_Padrao* edit) const;
    bool SelecaoUnica(const TEdit_Codigo_Padrao* edit) const { return Selecao(edit).size() == 1; }
    // What a filter shows in the audit: the description of the code typed, or the codes chosen.
    std::string GetDescricaoEdit(TEdit_Codigo_Search_VEK* edit) const;

    void edCODEMPExit(TObject* sender);
    // Runs the process; the button of the inconsistencies shows when the run left any.
    void spOKClick(TObject* sender);
    void spExcluirClick(TObject* sender);
    void spAvisoClick(TObject* sender);
    void spConsultaClick(TObject* sender);

    // The lock resource the kind shares with its individual screen ("frCalculoIndividualFolhaNormal").
    std::string GetFormularioBloqueio() const { return descritor_.formularioBloqueio; }
    virtual int GetReferenciaBloqueio() const;
    // The screen that fixes one employee's calculation, opened from an inconsistency.
    std::string GetClassNameFormCalculoIndividual() const { return "T" + GetFormularioBloqueio(); }
    // A calculation lock of the company for the competence: its message, empty when none.
    std::string VerificaBloqueioReferencia(int empresa);
    // Posting lock of the kind's resource for the company in the competence, for the logged-in user.
    bool TemBloqueioDeLancamentos(int empresa) const;
    // The company's periodic eSocial events of `competencia` are closed: asks the person whether the
    // period is reopened (S-1298) for the calculation of `descricao`; true when it was. An
    // unattended run never reopens a period by itself.
    virtual bool GeraEvtReabertura(const std::string& descricao, int empresa, int competencia);
    // With one company chosen: the inconsistency list, emptied first, notes it when it is inactive
    // at `referencia` ("... inativa para cálculo de <calculo> nesta competência: 03/2026"), shown
    // at once when `mostra`.
    void ListaEmpresasInativas(std::string_view calculo, int referencia, bool mostra);

    // The right, under the individual screen's class, to recalculate verbas a person froze there.
    static constexpr const char* kDescongelarVerbas = "Descongelar verbas";
    // "TfrCalculoIndividualFolhaNormal.Descongelar verbas": the named right of that permission.
    std::string DireitoDescongelarVerbas() const { return GetClassNameFormCalculoIndividual() + "." + kDescongelarVerbas; }

    // Employees calculated in the last run (stored or not).
    int ContaCalculos() const { return FContaCalculos; }

    // The run stopped itself (accounting difference answered "Cancelar", or a refused batch).
    bool FCanceloProcessoConta = false;
    // The user chose to go on after an accounting difference: later ones are only listed.
    bool FContinuaCalculoDiferenca = false;
    // A deletion asks an administrator's authorisation.
    bool FPedeSenhaAdm = true;
    // Nobody can type an administrator's password into a task: its deletion is refused unless its
    // own user is an administrator.
    static constexpr const char* kExclusaoSemAdministrador =
        "A exclusão dos cálculos precisa da autorização de um administrador, que uma execução automática não pode pedir: "
        "execute-a com um usuário administrador.";
    // The administrator who authorised the deletion; empty when the user is one.
    std::string FUsuarioAdm;
    // The companies the last deletion passed over, locked.
    const std::vector<int>& EmpresasNaoExcluidas() const { return naoExcluidas_; }

protected:
    // A screen running its own loop over the employees counts each one it calculated.
    void ContaCalculo() { ++FContaCalculos; }
    // The employee the run stands on, and how the messages name him.
    struct TColaboradorDoCalculo {
        int empresa = 0;
        int colaborador = 0;
        const TRHCOLAB_CONTR& contrato;
        std::string quem;  // "Empresa: 00001. Colaborador: 000002 - Nome."
    };
    // What the kind decides of an employee who passed the company checks.
    enum class TDecisaoCalculo {
        Calcula,
        ContaSemCalcular,  // counted and listed with the batch, his stored calculation kept as it is
        Pula,
    };
    // The day and competence a kind's locks of an employee are tested at, and how their messages
    // name it (a kind paid on a date keeps its company checks per date).
    struct TPeriodoBloqueio {
        int referencia = 0;
        TDateTime_VEK data;       // empty: the competence
        std::string chave;        // what the company checks are cached with besides the company
        std::string texto;        // "03/2026", in the lock messages
        std::string textoFechamento;  // in the message of the closed eSocial period
    };

    void FormShow() override;
    // Before the run: recalculating stored calculations with frozen verbas without keeping them
    // needs the user's "Descongelar verbas" on the individual screen; without it the run is refused,
    // naming the employee.
    bool OnBeforeProcesso() override;
    // The run would recalculate stored calculations holding frozen verbas (the kind's recalculation
    // option and ProcuraVerbasCongeladas); none by default.
    virtual bool TemVerbasCongeladas() { return false; }
    // The run keeps the stored verbas and their frozen values ("Manter verbas").
    virtual bool ManterVerbasCongeladas() const { return false; }
    // " ^Empresa: 1, ^Colaborador: 20": whom the refusal names.
    virtual std::string GetComplementoMensagemPermissao() const;
    // Whether a stored calculation the run would recalculate, among the companies and employees
    // chosen, holds a frozen verba (its value or reference kept over the formula); the first one
    // found (by company and employee) is whom the refusal names. One query.
    bool ProcuraVerbasCongeladas();
    // Which stored verbas of the kind's table (alias v) the run recalculates: a condition with its
    // bound values, after what it joins (`juncao`, over v). By default the descriptor's period
    // column at the run's competence, or between its first and last day.
    using TVerbasRecalculadas = TConsultaVerbasCongeladas::TRecalculadas;
    virtual TVerbasRecalculadas VerbasRecalculadas() const;
    // What the consult of the stored calculations opens on: company, employee, competence and
    // centre by default.
    virtual TListaObj ListaConsulta();
    // A check box of "Filtros de cálculo".
    TCheckBox* AddFiltroCalculo(const char* nome, const char* legenda, bool marcado);

    // What the screen asks of the run or of the deletion (`exclusao`), read from it once: the
    // competence, the period, the filters and the descriptor's codes of the check boxes. A kind
    // adds its own (recalculation of stored ones ...).
    virtual TParCalculo Parametros(bool exclusao) const;
    const TParCalculo& Par() const { return par_; }
    // The engine of the run (created by CreateDAO from the descriptor), and a kind's own view of it.
    TCalculo& Motor() const { return *motor_; }
    template <class T>
    T& Motor() const {
        return static_cast<T&>(*motor_);
    }
    // The engine of the kind's runs (the descriptor's).
    virtual std::unique_ptr<TCalculo> CriaMotor();
    // The kind's options of the engine for a run or for a deletion's selection (dates, form ...).
    virtual void PreparaMotor(TCalculo& /*motor*/) {}

    // --- the kind's steps of an employee, in the order the run meets them ---
    // Before the company checks: true passes the employee over (stored already, ...).
    virtual bool PulaAntesDasVerificacoes(const TColaboradorDoCalculo& /*atual*/) { return false; }
    virtual TPeriodoBloqueio PeriodoBloqueio(const TColaboradorDoCalculo& atual) const;
    // After the company checks.
    virtual TDecisaoCalculo Decide(const TColaboradorDoCalculo& /*atual*/) { return TDecisaoCalculo::Calcula; }
    // After the batch rule, just before the calculation: false passes him over (the reason told).
    virtual bool PodeCalcular(const TColaboradorDoCalculo& /*atual*/) { return true; }
    // The calculation itself (Execute).
    virtual void ExecutaMotor(const TColaboradorDoCalculo& atual);
    // The checks of a calculation the run keeps: a negative net is a problem of the run.
    virtual void VerificaResultado(const TColaboradorDoCalculo& atual);
    // The notes of a payroll with a zero net (and why: the leave of `diasAfastado`, else the kind of
    // salary) and the warning of one without any verba, as every monthly kind tells them.
    void AvisaLiquidoZerado(const TColaboradorDoCalculo& atual, Currency liquido, Currency salarioBase, bool temVerbas,
                            int diasAfastado = 0);
    // The employee joined the batch; his postings were refused.
    virtual void Aceito(const TColaboradorDoCalculo& /*atual*/) {}
    virtual void Recusado(const TColaboradorDoCalculo& /*atual*/) {}
    // What lands with a batch, in its transaction (apportionment, events); problems it reports go
    // to InconsistenciasDoLote(), told once the batch landed.
    struct TItemLote {
        int empresa = 0;
        int colaborador = 0;
        bool calculado = true;  // false: counted without a calculation of his own
    };
    virtual void JuntoDoLote(Transaction& /*transacao*/, const std::vector<TItemLote>& /*lote*/) {}
    // What the batch's calculations rest on and lands before them, in the batch's transaction.
    virtual void AntesDoLote(Transaction& /*transacao*/, const std::vector<TItemLote>& /*lote*/) {}
    TInconsistencias_VEK& InconsistenciasDoLote() { return *inconsistenciasLote_; }

    // The lines of a company's audit entry after "Colaborador(es): ": the parameters of the run
    // (`fim`: written at the end of the run), and the kind's own.
    virtual std::vector<std::string> LinhasParametros(bool fim) const;
    virtual std::vector<std::string> LinhasLogCalculo() const { return {}; }
    // Both, as the run read them when it began (`fim`: the lines of the end of the run).
    const std::vector<std::string>& ParametrosLog(bool fim) const { return parametrosLog_[fim ? 1 : 0]; }
    // The kind's further audit entries of a company, written with its own (those left out ...).
    virtual void LogEmpresaExtras(int /*empresa*/, bool /*fim*/) {}
    // One audit entry of the run for the company.
    void EscreveLog(int empresa, const std::vector<std::string>& linhas);
    // The notice of the kind at the end of the run (empty: none).
    virtual std::string AvisoFinal() const { return {}; }

    void InicioProcesso() override;
    void CreateDAO() override;
    void SelectProcesso() override;
    void ChamaProcesso() override;
    void Processo() override;
    // The last batch, the audit, the companies the run held let go, then the base's end.
    void FimProcesso() override;
    bool PodeIniciarProcesso() override;
    // The kind's records of the current employee (his calls, his loose payrolls ...): the run
    // calculates each in turn, positioned first by PosicionaRegistro; one by default.
    virtual int RegistrosDoColaborador() { return 1; }
    virtual void PosicionaRegistro(int /*indice*/) {}
    // How the messages of the run name the record after the employee (" Folha avulsa: ..."); empty
    // by default.
    virtual std::string DescricaoRegistro() const { return {}; }
    // Asked before each employee: true stops the loop.
    virtual bool fCancelaProcesso() const { return FCanceloProcessoConta || Cancelado(); }

    // The run stops at the employee: he and those after him are named as not calculated.
    void Interrompe(const TColaboradorDoCalculo& atual) { interrompidoEm_ = atual.quem; }
    // A message of the run: the screen's text, or in an unattended run the task's shorter one. One
    // about a person's multiple links names his CPF: choosing it opens the organiser of his links.
    void Ocorrencia(TTipoInconsistencia tipo, std::string atendido, std::string automatico,
                    const std::string& cpfMultiplosVinculos = {});
    // The competence as the messages name it ("03/2026").
    virtual std::string CompetenciaTexto() const;
    // The competences a run calculates, each held against the same run elsewhere: the run's one by
    // default.
    virtual std::vector<int> CompetenciasDaExecucao() const;
    // The contracts the 13th-salary kinds do not calculate ("Verde e Amarelo" and, with
    // `socioCotista`, the partners of class group 12): told in the list, false.
    bool PodeCalcularColaboradorAtual(int empresa, int colaborador, bool socioCotista);
    // When one company is typed and its postings are locked for the kind: tells the person (what to
    // check: the accounting-accounts lock, and `tambem` when given) and answers true.
    bool RecusaBloqueioEmpresaDigitada(std::string_view tambem = {});
    // "00001" and "000012 - Nome", as the messages name company and employee.
    static std::string E5(int empresa);
    static std::string C6(int colaborador, std::string_view nome);

    // --- the pieces of the run for a kind whose cursor walks rows of its own (services) ---
    // The engine's selection for a run or a deletion's company; by default the employees of the
    // competence under the screen's filters.
    virtual void SelecionaMotor(TCalculo& motor, const TSelecaoCalculo& selecao, TTabelasCalculo& tabelas,
                                TParCalculo& par);
    // The company checks of a row at `periodo`, once per company and period of the run.
    bool EmpresaLiberada(int empresa, const TPeriodoBloqueio& periodo);
    // The cursor reached a row of `empresa` (it comes company by company).
    void EntraNaEmpresa(int empresa);
    // The batch rule before the next row of `empresa`; false when the commit was refused.
    bool AplicaRegraLote(int empresa);
    // A calculated row the run keeps joins the open batch (`codigo`: whom the audit names).
    void JuntaAoLote(int empresa, int codigo);
    // The open batch is dropped: its rows are named as not stored.
    void DescartaLote();
    TInconsistenciasCalc& InconsistenciasMotor() { return inconsistenciasCalc_; }
    void CopiaInconsistenciasMotor(int empresa, int codigo) { CopiaInconsistencias(empresa, codigo); }
    void NaoGravadoNoLote(int empresa, int codigo) { NaoGravado(empresa, codigo); }
    // Whether the row's postings (named by `quem`) balance; a difference is told and asked about.
    bool AceitaContabilizacao(const std::string& quem, int errosAntes, Currency debitoAntes, Currency creditoAntes);

    // The deletion, in the order spExcluir runs it.
    virtual void InicioProcesso_Excluir() {}
    virtual void Processo_Excluir();
    virtual void FimProcesso_Excluir() {}
    // Why the company's calculations may not be deleted now (empty: they may): the posting lock,
    // then the calculation lock.
    virtual std::string BloqueioExclusao(int empresa);
    // The kind's own lines of the deletion's audit entry (its check boxes), after the filters.
    virtual std::vector<std::string> LinhasLogExclusao() const;
    // "Colaborador(es): ..." and the filters' lines of an audit entry.
    std::vector<std::string> LinhasFiltros(const std::string& colaboradores) const;
    std::string ColaboradoresSelecionados() const;
    std::string NomeUsuario() const;

    TLogEvent* FLogEventCalc;
    // Company checks of the run: "0." passed, "1." posting lock, "2." calculation lock,
    // "3." eSocial period closed (for a kind paid on dates, ".YYYYMM" after the code), "4." run in
    // course elsewhere, each followed by the company code.
    std::set<std::string> FEmpresaBloqueio;

private:
    void AtualizaFiltroColaborador();
    void Seleciona(TCalculo& motor, const TCodigosSelecao& empresas, TTabelasCalculo& tabelas, TParCalculo& par);
    std::vector<int> EmpresasExclusao() const;
    void ExcluiEmpresa(Transaction& transacao, int empresa);

    bool EmpresaLiberada(const TColaboradorDoCalculo& atual);
    // The employee's other links whose calculation is not stored: told, true.
    bool AguardaOutrosVinculos(const TColaboradorDoCalculo& atual);
    void Calcula(const TColaboradorDoCalculo& atual);
    bool AceitaContabilizacao(const TColaboradorDoCalculo& atual, int errosAntes, Currency debitoAntes,
                              Currency creditoAntes);
    // The calculation failed (the engine refused the employee, or `excecao`): told as such, nothing kept.
    void FalhaCalculo(const TColaboradorDoCalculo& atual, std::string_view excecao = {});
    // An employee's problem opens his individual calculation at `referencia` (0: the run's competence).
    void CopiaInconsistencias(int empresa, int colaborador, int referencia = 0);
    void CopiaInconsistencias(const TColaboradorDoCalculo& atual) {
        CopiaInconsistencias(atual.empresa, atual.colaborador, PeriodoBloqueio(atual).referencia);
    }
    void NaoGravado(int empresa, int colaborador);
    // Commits the open batch; false (told in the list, the run stopped) when the database refused it.
    bool Grava();
    // The audit entries of the companies the run left whose rows are all stored (all at the end).
    void EscreveLogsProntos(bool fim);

    const TDescritorCalculo& descritor_;
    std::unique_ptr<TCalculo> motor_;
    TParCalculo par_;
    TTabelasCalculo tabelas_;
    TInconsistenciasCalc inconsistenciasCalc_;
    TInconsistencias_VEK* inconsistenciasLote_;
    // The run's hold on the company; false (and the run refused, once) when another run holds it.
    bool ExecucaoExclusiva(int empresa);
    std::map<const TEdit_Codigo_Padrao*, std::vector<int64_t>> selecoes_;
    std::unique_ptr<TTravaCalculoGeral> trava_;
    std::vector<int> naoExcluidas_;
    bool exclusaoConcluida_ = false;

    // A run's state.
    int FCodEmp = 0;
    int FI = 0;  // counted since the last commit
    int FContaCalculos = 0;
    std::vector<TItemLote> lote_;
    std::vector<std::pair<int, int>> conferidos_;  // of the open batch: their conference mark goes
    std::map<int, std::vector<int>> armazenadosEmpresa_;  // stored, not yet in an audit entry
    std::set<int> empresasVistas_, empresasEncerradas_;
    int empresaCursor_ = 0;  // the company of the cursor's last employee
    // The contracts of the company asked for last that PodeCalcularColaboradorAtual refuses, once
    // read whole.
    struct TImpedidos {
        int empresa = 0;
        int perguntas = 0;
        std::optional<std::set<int>> verdeAmarelo, socios;
    } impedidos_;
    std::vector<std::string> naoGravados_;
    std::string interrompidoEm_;
    std::array<std::vector<std::string>, 2> parametrosLog_;
    std::pair<int, int> congelada_{};  // company and employee of the frozen verbas found
};

}  // namespace pm
