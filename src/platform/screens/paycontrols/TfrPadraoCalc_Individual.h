#pragma once
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "platform/paycontrols/calculo/TChaveCalculoIndividual.h"
#include "platform/paycontrols/calculo/TListaVerbasGrid.h"
#include "platform/paycontrols/model/TCalculoGravado.h"
#include "platform/paycontrols/model/TInconsistenciasCalc.h"
#include "platform/paycontrols/model/TVerbasCalc.h"
#include "platform/vekcontrols/TExecutavelSemTela.h"
#include "platform/vekcontrols/TfrSimples_VEK.h"

namespace pm {

class DbContext;
class TCalculo;
class TDAOFactory;
class TEdit_Codigo_Search_VEK;
class TEdit_Competencia_VEK;
class TInconsistencias_VEK;
struct TDescritorCalculo;
class TLabel;
class TLogEvent;
class TMenuItem;
class TPageControl;
class TPopupMenu;
class TSpeedButton;
class TStatusBar;
class TStringGrid_Calculo;
class TTabSheet;
class TToolBar;
class Transaction;

// The frame of the per-employee calculation screens: company, employee and competence, the verbas
// grid, the tabs, the toolbar (save, delete, recalculate, entries worksheet, consult), the run's
// inconsistency list and the audit log. Entering the grid opens the calculation of what was typed:
// the checks (BeforeGridVerbasEnter, the calculation lock, PodeEntrarGrid), then the stored
// calculation (ExisteFolha, CarregaFolha, AfterOnLoadCalculo) or a new one (CalculaFolha between the
// accounting steps), then AfterOnLoadOrExecuteCalculo. F5 in the grid recalculates with the verbas
// as edited (RecalculaFolha), Ctrl+F5 and the recalculate button from the month's data. Saving
// stores only what the screen shows: a calculation older than the key or an input typed since
// (EntradasDoCalculo) is made again first, with the checks of a calculation, and a locked period
// is refused. Saving and deleting run the kind's step and the audit entry in one transaction
// (Transacao()): all of it lands or none, and a failure leaves the stored calculation and the
// pending one as they were.
//
// A kind given by its row (TDescritorCalculo) is that row and its engine: the frame makes the
// engine (the row's `motor`), and its steps load the stored calculation (the row's `existe` and
// `carrega`), run the engine on the employee, save (the engine's CommitCalculo in the save's
// transaction) and delete (the row's `exclui`); the kind adds only the hooks where it truly
// differs. A kind without a row overrides the steps; their defaults then do nothing.
class TfrPadraoCalc_Individual : public TfrSimples_VEK, public TExecutavelSemTela {
public:
    explicit TfrPadraoCalc_Individual(TComponent* owner, const TDescritorCalculo* descritor = nullptr);
    ~TfrPadraoCalc_Individual() override;

    TToolBar* tbPadrao;
    TSpeedButton* spOK;
    TSpeedButton* spExcluir;
    TSpeedButton* spRecalcularFolha;
    TSpeedButton* spPlanilhaLancamento;
    TSpeedButton* spConsulta;
    TLabel* lbCODEMP;
    TEdit_Codigo_Search_VEK* edCODEMP;
    TLabel* lbCODCOL;
    TEdit_Codigo_Search_VEK* edCODCOL;
    TLabel* lbREFFN;
    TEdit_Competencia_VEK* edREFFN;
    TStringGrid_Calculo* sgVerbas;
    // The grid's menu: the roundings and the overflows the stored calculations carried, where the
    // verbas shown came from, their values adjusted by hand, the payment sequences of the
    // employee's complementary payrolls.
    TPopupMenu* pmVerbas;
    TMenuItem* mmArredondamentos;
    TMenuItem* mmEstouros;
    TMenuItem* mmOrigemVerbas;
    TMenuItem* mmAjusteManual;
    TMenuItem* mmConsultaSequencial;
    TPageControl* pcCalculo;
    TStatusBar* sbStatus;
    TInconsistencias_VEK* InconsistenciasCalc;
    TLogEvent* FLogEvent;

    // The toolbar's handlers (other screens and tasks drive the screen through them too).
    void spOKClick(TObject* sender);
    void spExcluirClick(TObject* sender);
    void spRecalcularFolhaClick(TObject* sender);
    void spPlanilhaLancamentoClick(TObject* sender);
    void spConsultaClick(TObject* sender);

    // Whether the grid shows a calculation (stored or calculated) of the keys typed.
    bool CalculoAberto() const { return aberto_; }
    // Whether the person changed the calculation shown (verbas typed, recalculated) and has not
    // saved it: closing the screen asks first.
    bool CalculoAlteradoNaoGravado() const;

    // Unattended, the keys typed: the grid entered (its checks, then the stored calculation or a
    // new one calculated) and a new calculation saved as spOK saves it; true when the calculation
    // is stored at the end.
    bool ExecutaSemTela() override;
    // The employee, then the period: each loads his stored calculation.
    std::vector<std::string> CamposChave() const override { return {"edCODCOL", "edREFFN"}; }

protected:
    // The kind's own fields, made after the frame's, stand above `abaixo` (by default the grid,
    // the tabs and the status bar) on the screen: those come again at the end of the form.
    void PoeAbaixoDosCampos(std::initializer_list<TControl*> abaixo = {});
    // A button a kind adds to the toolbar, disabled until its screen has what it acts on.
    TSpeedButton* AddBotaoBarra(std::string_view nome, std::string caption, std::string hint, TNotifyEvent clique);
    // The typed keys: company, employee, competence YYYYMM (0 when empty).
    int Empresa() const;
    int Colaborador() const;
    int Referencia() const;
    // "MM/YYYY" of the competence typed.
    std::string ReferenciaTexto() const;
    DbContext& Db() const;
    // The transaction of the save or deletion running now; Error outside them.
    Transaction& Transacao() const;

    // The kind's row; Error for a kind without one.
    const TDescritorCalculo& Descritor() const;
    // The engine of the screen's calculations, made at the form's creation; Error before it or
    // for a kind without a row.
    TCalculo& Motor() const;
    // The engine the row makes, its calculations kept pending until the save.
    virtual std::unique_ptr<TCalculo> NovoMotor();
    // The key of the stored calculation the keys typed name.
    TChaveCalculoIndividual ChaveIndividual() const;

    // The steps of the kinds.
    virtual void pInicioContabilizacao() {}
    virtual void pFimContabilizacao() {}
    virtual std::string GetConsultaBasesFormName() { return {}; }
    // The objects the bases consult reads: the keys, the grid; a kind appends its own.
    virtual void SetListaObjBases(TListaObj& lista);
    // Opens the bases consult of the kind on the calculation shown.
    void AbreConsultaBases();
    // The detail of one base (TTipoBaseDetalhe: 1 INSS ... 8 GRRF): the bases consult opened on
    // that base's tab; 0 opens it on its first.
    void pChamaBaseImpostos(int tipoBase);
    // The base the consult being opened shows first; 0 outside pChamaBaseImpostos.
    int TipoBaseConsulta() const { return tipoBaseConsulta_; }
    // A panel whose click opens the bases consult (on the tab of `tipoBase`), where the
    // installation has it; elsewhere the panel only shows its values.
    void LigaConsultaBases(TControl& painel, int tipoBase = 0);
    // The entries worksheet of the kind, opened on the employee's month.
    virtual std::string GetFormPlanilha() const { return "TfrProcessoPlanilhaLancamentos"; }
    // Opens that worksheet (the worksheet button): on the company, the employee and the day.
    virtual void CarregaPlanilhaLancamentos();
    // The consult of the stored calculations of the kind (the consult button, F9 on the competence).
    virtual void ClickConsulta();
    // The class of that consult: the row's (none without a row). The consult button is offered
    // only where the installation has it.
    virtual std::string GetConsultaCalculosFormName() const;
    // Opens the kind's general run (the row's class) on the company typed; false without one.
    virtual bool AbreCalculoGeral(TComponent* owner);
    virtual void CarregaBases() {}
    virtual void ZeraBases() {}
    virtual void LimpaOutrasInformacoes() {}
    // The base checks that the keys are typed; a kind may keep the person out of the grid too.
    virtual void BeforeGridVerbasEnter(bool& pode);
    // Releases what the engine keeps of the last run.
    virtual void SaiDoCalculo();
    virtual void MontaInterfaceCalculo();

    // The steps of a calculation, driven by the kind's row and its engine.
    // Whether the key's calculation is stored; when it is, its verbas are read (the row's `carrega`)
    // and handed to AposLerGravado.
    virtual bool ExisteFolha();
    virtual void CarregaFolha() {}
    // A new calculation of the month from its data, and one with the verbas as the grid has them.
    virtual void CalculaFolha(TListaVerbasGrid& lista);
    virtual void RecalculaFolha(TListaVerbasGrid& lista);
    // The engine's pending calculation written in the save's transaction, between the kind's hooks.
    virtual void GravaFolha(const TListaVerbasGrid& lista);
    virtual void RollbackCalculo();
    // The stored calculation deleted (the row's `exclui`) in the deletion's transaction, between the
    // kind's hooks.
    virtual void ExcluiFolha();

    // The hooks of those steps; nothing by default.
    // Before the stored calculation is looked for (what the kind shows of the last one is cleared).
    virtual void AntesDeLerGravado() {}
    // What the kind shows of the stored calculation just read besides its verbas.
    virtual void AposLerGravado(const TCalculoGravado& /*gravado*/) {}
    // Before a new calculation of the month (what the kind asks the person first).
    virtual void AntesDoCalculo() {}
    // Whether the kind calculates the key typed at all (an advance of the 13th in December is not);
    // a key it does not calculate shows nothing to save.
    virtual bool CalculaNaChave() const { return true; }
    // What the engine's selection of the employee covers, and what the list says when it does not
    // select him.
    struct TPeriodoCalculo {
        int competencia = 0;
        TDateTime_VEK primeiroDia, ultimoDia;
        std::string foraDoCalculo;
    };
    // The competence's month by default.
    virtual TPeriodoCalculo PeriodoDoCalculo() const;
    // The engine made ready for the run of the employee it selected (its payment date, the options
    // typed ...); a recalculation with the verbas typed when `recalculo`.
    virtual void PreparaMotor(bool /*recalculo*/) {}
    // The engine run on the employee typed: `editadas` null calculates the month from its data,
    // otherwise with those verbas. The frame's selects the employee in the competence's month;
    // false when the engine did not calculate him (told in the list).
    virtual bool ExecutaMotor(TListaVerbasGrid* editadas);
    // After the engine ran: the bases its run gives (BasesDoMotor), then what else the kind's
    // result shows besides the verbas (AposCalculo).
    virtual void BasesDoMotor() {}
    virtual void AposCalculo() {}
    // Around the engine's write, in the save's transaction.
    virtual void AntesDeGravarCalculo() {}
    virtual void AposGravarCalculo() {}
    // Around the row's deletion, in the deletion's transaction.
    virtual void AntesDeExcluirCalculo() {}
    virtual void AposExcluirCalculo() {}
    // The base refuses an employee terminated before the month and one transferred out of the
    // company before it. The calculation lock is not a kind's: the frame tests it before this.
    virtual bool PodeEntrarGrid();
    // Fills the tab a person shows, and the one shown after each load or run.
    virtual void CarregaAbaBases(TTabSheet*) {}
    // The termination date and its payment date of a termination the calculation sees; the
    // frame's leave them as they are.
    virtual void GetDatasRescisao(TDateTime_VEK& /*rescisao*/, TDateTime_VEK& /*pagamento*/) {}
    // The payment date of the calculation; the frame's leaves it as it is.
    virtual void GetDataDePagamento(TDateTime_VEK& /*data*/) {}
    // The row's calculation-type code.
    virtual int GetTipoCalculo() const;
    virtual void SetDadosLogGrava(std::vector<std::string>& linhas);
    virtual void SetDadosLogExclui(std::vector<std::string>& linhas);
    virtual bool ExisteFolhaAutomatica() { return false; }
    // The calculation lock: the user's locks of the resource GetFormularioBloqueio, of its entries
    // and of its calculations alike, on what the calculation touches: every competence from
    // GetDataInicioBloqCalc to GetDataFimBloqCalc of a kind that spans months (both given), else the
    // date GetDataBloqueio of a kind keyed by a date (GetVerificaPorReferencia false), else the
    // competence GetReferenciaBloqueio. It is the one lock test of every kind: on entering the grid,
    // after BeforeGridVerbasEnter and before PodeEntrarGrid, and again on saving.
    // The row's lock resource.
    virtual std::string GetFormularioBloqueio() const;
    virtual int GetReferenciaBloqueio() const { return Referencia(); }
    virtual bool GetVerificaPorReferencia() const { return true; }
    virtual TDateTime_VEK GetDataBloqueio() const { return {}; }
    virtual TDateTime_VEK GetDataInicioBloqCalc() const { return {}; }
    virtual TDateTime_VEK GetDataFimBloqCalc() const { return {}; }
    // A kind whose stored calculation may still be looked at under the lock (the vacation): the
    // grid shows it, and save, delete and recalculation are off, where the others keep the person
    // out of the grid.
    virtual bool BloqueioSoConsulta() const { return false; }
    // What the lock says of the period the calculation touches; empty when it is free.
    std::string GetMsgBloqueioCalculo() const;
    // The resource's entries or calculations locked for the user in the competence (YYYYMM) or on
    // the day: the test a kind makes of another period it would change (an earlier 13th ...).
    bool VerificaBloqueioReferencia(int referencia) const;
    bool VerificaBloqueioData(const TDateTime_VEK& data) const;
    virtual void AfterOnLoadCalculo() {}
    virtual void AfterOnLoadOrExecuteCalculo() {}
    // The inputs of the calculation besides its key (ChaveCalculo), whose values it was made with:
    // the form and percentage of an advance ... One changed after the calculation leaves the result
    // older than what the screen shows: saving calculates it anew first. None by default.
    virtual std::vector<const TControl*> EntradasDoCalculo() const { return {}; }
    // The verbas the grid shows after a load or a run, with descriptions and details: the stored
    // ones after a load, the engine's after a run.
    virtual TVerbasCalc VerbasDoCalculo();
    // The verbas the run's verba-não rules kept out of the month, with their origins; none for a
    // stored calculation nor for a kind that keeps none out.
    virtual TVerbasCalc VerbasNaoDoCalculo();
    // Earnings less deductions of those verbas.
    Currency LiquidoDoCalculo();
    // Whether the last run left a calculation to save.
    virtual bool TemCalculoPendente() const;
    // After the save's commit (messages of the run, tabs that follow the stored data).
    virtual void AposGravar() {}
    // After the deletion's commit (what the requests it made could not do).
    virtual void AposExcluir() {}
    // The kind's last word before the stored calculation is deleted, after the person confirmed it
    // (what the deletion leaves behind, told and asked); false keeps it.
    virtual bool PodeExcluir() { return true; }
    // A save in a period the eSocial has closed (the period of GetDataFechamento) is declared
    // again only once the period is reopened: the frame calls GeraEvtReabertura in the save's
    // transaction. Its default reopens that period (S-1298), for the head office when the company
    // has one, with its audit line; a kind that dates the reopening otherwise calls ReabrePeriodo.
    virtual void GeraEvtReabertura();
    // The date whose eSocial period a save changes: the competence's first day.
    virtual TDateTime_VEK GetDataFechamento() const;
    // The payroll as the reopening's audit line names it.
    virtual std::string GetDescricaoTipoFolha() const { return Caption(); }
    // The reopening of the period of `data` and its audit line, in the save's transaction.
    void ReabrePeriodo(const TDateTime_VEK& data);

    // The end of a run's accounting: the calculation may be confirmed as `podeConfirmar` says,
    // and not at all when the engine's postings do not balance (told in the list).
    void pVerificaContabilizacao(TCalculo& motor, bool podeConfirmar);
    // Loads or calculates what the keys name, as entering the grid does.
    void OnLoadOrExecuteCalculo();
    // Enables the actions of an open calculation (save, delete, recalculate, worksheet); the
    // complementary-payroll lock of a kind turns them off again.
    void HabilitaAcoes(bool habilita);
    void MostraStatus(const std::string& texto);
    // Save and delete as the user's rights on the screen's class for the company allow.
    void LimitaAcoesPelosDireitos();
    // The note about the company typed when it is inactive for `calculo` ("folha normal", "13º
    // salário"; `para` "cálculos de " for the self-employed) in the host's working competence; it
    // stops nothing.
    void ListaEmpresasInativas(std::string_view calculo, std::string_view para = "cálculo de ");
    // The earnings and the deductions of the verbas shown.
    std::pair<Currency, Currency> TotaisDasVerbas();
    // The engine's problems of the last run join the screen's list; the engine's list is emptied.
    void CopiaInconsistencias(TInconsistenciasCalc& motor);
    // Opens the registered class `classe` on the calculation's key (company, employee, competence),
    // with the kind when `comTipo` (the receipts).
    void AbreComChave(const char* classe, bool comTipo = false);
    // Opens the kind's general run `classe` on the company typed; true.
    bool AbreComEmpresa(const char* classe, TComponent* owner);
    // The calculation's key on the grid of pay items.
    void ChaveNaGrade();
    static constexpr const char* kConsultaArredondamentos = "TfrConsultaArredondamentos";
    static constexpr const char* kConsultaEstouros = "TfrConsultaEstouros";
    void AbreConsultaDaGrade(const char* classe);
    static constexpr const char* kConsultaOrigemVerbas = "TfrConsultaOrigemVerbas";
    static constexpr const char* kAjusteManualCalculo = "TfrAjusteManualCalculo";
    static constexpr const char* kConsultaSequencialCalc = "TfrConsultaSequencialCalc";
    void AbreOrigemVerbas();
    void AbreAjusteManual();
    void AbreConsultaSequencial();
    // Tells why the grid is not entered and sends the focus to the field to correct; false.
    bool RecusaEntrada(const std::string& mensagem, TWinControl* foco);
    // What names the calculation shown: typing any of it anew closes it (ChaveAlterada). The
    // frame's is company, employee and competence; a kind keyed otherwise tells its own.
    virtual std::string ChaveCalculo() const;
    // The OnChange of a key edit.
    void ChaveAlterada(TObject* sender);

    bool FCarregou = false;
    bool FPodeConfirmar = true;
    // The verbas of the stored calculation shown (FCarregou).
    TVerbasCalc FVerbasGravadas;
    // The list the engine writes its problems into; each run's join the screen's list.
    TInconsistenciasCalc FInconsistenciasMotor;
    // Employees terminated before the month may be chosen (payrolls also paid after the termination).
    bool FPermiteDemitidos = false;

    void FormCreate() override;
    void FormShow() override;
    void FormDestroy() override;
    void FormKeyDown(uint16_t& key, TShiftState shift) override;
    void FormCloseQuery(bool& canClose) override;

private:
    void sgVerbasEnter(TObject* sender);
    // The checks of a calculation before it is made: the keys (BeforeGridVerbasEnter), the lock,
    // the kind's (PodeEntrarGrid); each refusal told.
    bool PodeCalcular();
    // The calculation shown brought up to what is typed before it is saved: another key typed opens
    // its own (as entering the grid does), an input changed calculates it anew after the checks of
    // a calculation; false when they refused.
    bool AtualizaCalculo();
    // The values of EntradasDoCalculo now.
    std::vector<std::string> ValoresDasEntradas() const;
    // The calculation shown is not of the key typed, or was made with other values of its inputs.
    bool Desatualizado() const;
    // The lock of a kind that shows its calculation under it: told, and nothing may change it.
    void AplicaBloqueioSoConsulta();
    // A verba typed on the grid's new row: an active pay item of the register not shown yet.
    std::optional<TVerbaCalc> NovaVerba(int codigo);
    void Recalcula(bool doMes);
    void MostraCalculo();
    void FechaCalculo();
    void EscreveLog(int tipo, const std::vector<std::string>& linhas);
    // The kind's step and its audit entry in one transaction (Transacao() meanwhile); a failure
    // rolls both back and is told after `falha`.
    void EmTransacao(const std::function<void()>& passo, int tipoLog, const std::vector<std::string>& linhas,
                     const char* falha);
    std::vector<std::string> LinhasChave(const char* acao) const;

    bool aberto_ = false;
    bool recalculado_ = false;  // recalculated since it was opened or saved
    bool existia_ = false;  // a stored calculation was there when it was opened
    std::string chaveAberta_;
    std::vector<std::string> entradasCalculadas_;  // the inputs' values the calculation shown was made with
    bool abrindo_ = false;  // the kind fills its edits from what it loads: not a key typed anew
    Transaction* transacao_ = nullptr;
    int tipoBaseConsulta_ = 0;
    const TDescritorCalculo* descritor_ = nullptr;
    std::unique_ptr<TCalculo> motor_;
};

}  // namespace pm
