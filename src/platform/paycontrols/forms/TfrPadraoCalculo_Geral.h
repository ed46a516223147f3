#pragma once
#include <cstdint>
#include <exception>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/db/DbValue.h"
#include "platform/vekcontrols/TInconsistencias_VEK.h"
#include "platform/vekcontrols/TfrProcesso_Padrao_VEK.h"

namespace pm {

class TCalculo;
class TParCalculo;
class TTabelasCalculo;
class TCheckBox;
class TGroupBox;
class TInconsistenciasCalc;
class TEdit_Codigo_Padrao;
class TEdit_Codigo_Search_VEK;
class TEdit_Competencia_VEK;
class TLabel;
class TLogEvent;
class TTravaCalculoGeral;
class Transaction;

// The base of the company-wide calculations: the company, employee, union, class, function and
// cost-centre filters (each a code typed or a multi-selection), the competence, the run over the
// employees the kind's engine selects, and the deletion of the kind's stored calculations.
//
// A run: the kind's engine is the cursor (Cursor()); Processo handles its current employee and
// the base moves it, asking fCancelaProcesso before each one. The company checks of a run
// (eSocial period, calculation lock, posting locks, the same run in course elsewhere) are made
// once per company and cached; the run holds each company it reaches until it ends, so that the
// same kind, company and competence is never calculated by two runs at once.
//
// spExcluir deletes, company by company, what the filters select: after the confirmation and,
// when FPedeSenhaAdm, an administrator's authorisation; each company's deletion, its eSocial
// exclusions and its audit entry land in one transaction, so a failure keeps the companies
// deleted before and nothing half of the one that failed. Locked companies are passed over and
// named at the end.
class TfrPadraoCalculo_Geral : public TfrProcesso_Padrao_VEK {
public:
    explicit TfrPadraoCalculo_Geral(TComponent* owner);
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
    TSpeedButton* spSeparadorInconsistencias;
    TSpeedButton* spAviso;
    // "Filtros de cálculo": who of the month takes part (the kinds add their own options to it).
    TGroupBox* gbcFiltrosCalculo;
    TCheckBox* ckCalcularDemitidos;
    TCheckBox* ckCalcularTransferidos;
    TCheckBox* ckCalcularFerias;
    TCheckBox* ckCalcularSituacoes;

    // Position 0, a company edit: its code (or nothing) is the company typed here.
    void SetListaObj(const TListaObj& lista) override;

    // The codes chosen in a filter's consult; empty: the code typed, if any.
    void SetMultiSelecao(TEdit_Codigo_Padrao* edit, std::vector<int64_t> codigos);
    // The codes a filter selects: the multi-selection, else the code typed; empty: all.
    std::vector<int64_t> Selecao(const TEdit_Codigo_Padrao* edit) const;
    bool SelecaoUnica(const TEdit_Codigo_Padrao* edit) const { return Selecao(edit).size() == 1; }
    // "COLUNA = 1", "COLUNA in (1, 2)" or empty, as the engines take their filters.
    std::string GetSQLMultiSelectString(const TEdit_Codigo_Padrao* edit, std::string_view coluna) const;
    // What a filter shows in the audit: the description of the code typed, or the codes chosen.
    std::string GetDescricaoEdit(TEdit_Codigo_Search_VEK* edit) const;

    void edCODEMPExit(TObject* sender);
    // Runs the process; the button of the inconsistencies shows when the run left any.
    void spOKClick(TObject* sender);
    void spExcluirClick(TObject* sender);
    void spAvisoClick(TObject* sender);

    // The lock resource the kind shares with its individual screen ("frCalculoIndividualFolhaNormal").
    virtual std::string GetFormularioBloqueio() const = 0;
    int GetReferenciaBloqueio() const;
    // The screen that fixes one employee's calculation, opened from an inconsistency.
    std::string GetClassNameFormCalculoIndividual() const { return "T" + GetFormularioBloqueio(); }
    // A calculation lock of the company for the competence: its message, empty when none.
    virtual std::string VerificaBloqueioReferencia(int empresa);
    // Posting lock of `recurso` for the company in the competence, for the logged-in user; a kind
    // keyed by a date tests that date.
    virtual bool TemBloqueioDeLancamentos(int empresa, std::string_view recurso) const;

    // The run stopped itself (accounting difference answered "Cancelar", or a calculation fault).
    bool FCanceloProcessoConta = false;
    // The user chose to go on after an accounting difference: later ones are only listed.
    bool FContinuaCalculoDiferenca = false;
    // A deletion asks an administrator's authorisation.
    bool FPedeSenhaAdm = false;
    // The administrator who authorised the deletion; empty when the user is one.
    std::string FUsuarioAdm;
    // The companies the last deletion passed over, locked.
    const std::vector<int>& EmpresasNaoExcluidas() const { return naoExcluidas_; }

protected:
    void FormShow() override;
    // The kind's engine positioned on the employees of the competence that the filters select.
    void SelecionaColaboradores(TCalculo& motor, TTabelasCalculo& tabelas, TParCalculo& par);
    // The employees of `empresa` that the filters and `par` select in the competence, as the run
    // selects them: whom a deletion reaches.
    std::vector<int> ColaboradoresFiltrados(TCalculo& motor, int empresa, TParCalculo& par);
    // A check box of "Filtros de cálculo".
    TCheckBox* AddFiltroCalculo(const char* nome, const char* legenda, bool marcado);

    // The kind's engine, the cursor of the run (created by CreateDAO).
    virtual TCalculo& Cursor() = 0;
    // What the calculation-lock message calls the kind ("folha normal").
    virtual std::string DescricaoTipo() const = 0;

    void InicioProcesso() override;
    void ChamaProcesso() override;
    // The companies the run held are let go, then the base's end.
    void FimProcesso() override;
    bool PodeIniciarProcesso() override;
    // Asked before each employee: true stops the loop.
    virtual bool fCancelaProcesso() const { return FCanceloProcessoConta || Cancelado(); }

    // The company checks of the run, made once per company: false when its employees are skipped
    // (the reason reported once).
    bool EmpresaLiberada(int empresa);
    // The company's periodic eSocial events of the competence are closed and were not reopened.
    virtual bool PeriodoESocialFechado(int empresa);
    // A message of the run: the screen's text, or in an unattended run the task's shorter one.
    void Ocorrencia(TTipoInconsistencia tipo, std::string atendido, std::string automatico,
                    std::shared_ptr<TObject> dados = nullptr);
    std::string CompetenciaTexto() const;
    // The engine's problems join the screen's list (the engine's list emptied); an employee's can
    // open his individual calculation.
    void CopiaInconsistencias(TInconsistenciasCalc& motor, int empresa, int colaborador);
    // The contracts the 13th-salary kinds do not calculate ("Verde e Amarelo" and, with
    // `socioCotista`, the partners of class group 12): told in the list, false.
    bool PodeCalcularColaboradorAtual(int empresa, int colaborador, bool socioCotista);
    // "00001" and "000012 - Nome", as the messages name company and employee.
    static std::string E5(int empresa);
    static std::string C6(int colaborador, std::string_view nome);

    // The deletion of the kind, in the order spExcluir runs them.
    virtual void InicioProcesso_Excluir() {}
    virtual void Processo_Excluir();
    virtual void FimProcesso_Excluir() {}
    // Deletes, in `transacao`, the company's stored calculations of the kind that the filters
    // select, with the eSocial exclusions they need.
    virtual void ExcluiEmpresa(Transaction& transacao, int empresa) = 0;
    // Excludes, in `transacao`, the remuneration statement sent to eSocial for the employee's stored
    // calculation of kind `tipoCalculo` in `referencia`.
    void ExcluiRemuneracao(Transaction& transacao, int empresa, int colaborador, const std::string& demonstrativo,
                           int tipoCalculo, int referencia);
    // First line of the deletion's audit entry ("Exclusão geral Folha normal").
    virtual std::string TituloExclusao() const = 0;
    // The kind's own lines of the audit entry (its check boxes), after the filters.
    virtual std::vector<std::string> LinhasLogExclusao() const { return {}; }
    // How an error of the deletion begins ("Erro ao excluir o cálculo de folha normal: ").
    virtual std::string TextoErroExclusao() const = 0;
    // "Colaborador(es): ..." and the filters' lines of an audit entry.
    std::vector<std::string> LinhasFiltros(const std::string& colaboradores) const;
    // The audit entry of a company's run (`titulo`, marked when unattended) naming the employees
    // stored, with the filters and `extras`; `colaboradores` is emptied. Nothing when none.
    void LogCalculoEmpresa(const std::string& titulo, int empresa, std::vector<int>& colaboradores,
                           const std::vector<std::string>& extras = {});
    // The employees of the run that were not stored ("empresa/colaborador"), as an error of the list.
    void InformaNaoGravados(const std::vector<std::string>& naoGravados);
    // When one company is typed and its postings are locked for the kind: tells the person (what to
    // check: the accounting-accounts lock, and `tambem` when given) and answers true.
    bool RecusaBloqueioEmpresaDigitada(std::string_view tambem = {});
    // A batch the database refused (`erro`): nothing of it stays pending, its employees are named
    // among those not stored, the error says which calculations ("13º salário") of which company,
    // and the run stops.
    void LoteRecusado(TCalculo& motor, int empresa, const std::vector<int>& lote, std::vector<std::string>& naoGravados,
                      const std::string& calculos, const std::exception& erro);
    // The end of a run that stores in batches: the open batch of `empresa` is stored (`grava`), or
    // dropped and its employees named when the person cancelled; the company's audit (`logEmpresa`);
    // then the base's end, the kind's closing notice (`aviso`, when any) and the success message.
    void EncerraCalculoEmLotes(TCalculo* motor, int empresa, std::vector<int>& lote, std::vector<std::string>& naoGravados,
                               const std::function<void()>& grava, const std::function<void()>& logEmpresa,
                               const std::string& aviso);
    // " and BDCODCOL in (?, ...)" with the employees typed appended to `sql` and `params`; nothing
    // when none was typed (all of them).
    void FiltraColaboradoresSelecionados(std::string& sql, std::vector<DbValue>& params) const;
    std::string ColaboradoresSelecionados() const;
    std::string NomeUsuario() const;

    TLogEvent* FLogEventCalc;
    // Company checks of the run: "0." passed, "1." posting lock, "2." calculation lock,
    // "3." eSocial period closed, "4." run in course elsewhere, each followed by the company code.
    std::set<std::string> FEmpresaBloqueio;

private:
    void AtualizaFiltroColaborador();
    void Seleciona(TCalculo& motor, const std::string& filtroEmpresa, TTabelasCalculo& tabelas, TParCalculo& par);
    std::vector<int> EmpresasExclusao() const;

    // The run's hold on the company; false (and the run refused, once) when another run holds it.
    bool ExecucaoExclusiva(int empresa);

    std::map<const TEdit_Codigo_Padrao*, std::vector<int64_t>> selecoes_;
    std::unique_ptr<TTravaCalculoGeral> trava_;
    std::vector<int> naoExcluidas_;
};

}  // namespace pm
