/*
 * Drives the calculation of one employee for one period. Entering the grid checks the key typed,
 * then loads the stored calculation or runs the engine, and the result fills the grid, the bases
 * and the active tab. aberto_ and chaveAberta_ record which key is shown; typing another key
 * closes it. Edits recalculate over the same engine, whose pending result spOKClick commits
 * together with the audit entry before reloading. What differs between kinds of calculation comes
 * from descritor_ and from hook methods called around each step.
 */
#include "platform/screens/paycontrols/TfrPadraoCalc_Individual.h"

#include "platform/paycontrols/calculo/TCalculo.h"
#include "platform/paycontrols/calculo/TDescritorCalculo.h"
#include "platform/paycontrols/model/TContabilizacaoMGR.h"

#include <array>

#include "platform/core/Error.h"
#include "platform/core/TReferencia_VEK.h"
#include "platform/core/Texts.h"
#include "platform/dao/TDAOFactory.h"
#include "platform/dao/TemBloqueioDeLancamentos.h"
#include "platform/db/DbContext.h"
#include "platform/db/DbRows.h"
#include "platform/db/Transaction.h"
#include "platform/paycontrols/model/TInconsistenciasCalc.h"
#include "platform/screens/paycontrols/TObjetoNaLista.h"
#include "platform/screens/paycontrols/TStringGrid_Calculo.h"
#include "platform/paycontrols/verbas/TVerbasMGR.h"
#include "platform/staff/contract/TParCalculo.h"
#include "platform/staff/contract/TTabelasCalculo.h"
#include "platform/staff/events/TRescisaoMGR.h"
#include "platform/staff/events/TTransColMGR.h"
#include "platform/staff/managers/TTEMPRESAS_REFMGR.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/IDialogService.h"
#include "platform/ui/EAbort.h"
#include "platform/ui/IDialogService.h"
#include "platform/ui/Events.h"
#include "platform/ui/TEdit_Competencia_VEK.h"
#include "platform/ui/TLabel.h"
#include "platform/ui/TPageControl.h"
#include "platform/ui/TPopupMenu.h"
#include "platform/ui/TSpeedButton.h"
#include "platform/ui/TStatusBar.h"
#include "platform/ui/TToolBar.h"
#include "platform/ui/ValorDoControle.h"
#include "platform/vekcontrols/TControleUsuario.h"
#include "platform/vekcontrols/TEdit_Codigo_Search_VEK.h"
#include "platform/vekcontrols/TDateTime_Padrao_VEK.h"
#include "platform/vekcontrols/TInconsistencias_VEK.h"
#include "platform/vekcontrols/TInteger_VEK.h"
#include "platform/vekcontrols/TLogEvent.h"
#include "platform/vekcontrols/TPackages_Padrao_VEK.h"
#include "platform/vekcontrols2/TevtFechaEvPerZorel.h"
#include "platform/vekcontrols2/TevtReabreEvPerZorel.h"

namespace pm {
namespace {

// One toolbar button: the screen's field that receives it, its component name and texts, and its
// shortcut. A tecla of 0 means no shortcut, and FormKeyDown skips the entry.
struct TBotaoCalculo {
    TSpeedButton* TfrPadraoCalc_Individual::*botao;
    const char* nome;
    const char* caption;
    const char* hint;
    uint16_t tecla;
    TShiftState shift;
};

// The constructor creates the buttons in this order and FormKeyDown searches the same table, so
// Ctrl+S finds spOK and a plain F9 finds spConsulta. The table holds no handler: a new entry also
// needs its OnClick set in the constructor.
const std::array<TBotaoCalculo, 5> kBotoes{{
    {&TfrPadraoCalc_Individual::spOK, "spOK", "Gravar", "Gravar o cálculo (Ctrl+S)", 'S', ssCtrl},
    {&TfrPadraoCalc_Individual::spExcluir, "spExcluir", "Excluir", "Excluir o cálculo gravado (Ctrl+Delete)", VK_DELETE,
     ssCtrl},
    {&TfrPadraoCalc_Individual::spRecalcularFolha, "spRecalcularFolha", "Recalcular",
     "Calcular de novo com os dados do mês (Ctrl+F5); F5 no grid recalcula com as verbas alteradas", VK_F5, ssCtrl},
    {&TfrPadraoCalc_Individual::spPlanilhaLancamento, "spPlanilhaLancamento", "Lançamentos",
     "Planilha de lançamentos do mês", 0, {}},
    {&TfrPadraoCalc_Individual::spConsulta, "spConsulta", "Consulta", "Consultar cálculos gravados (F9)", VK_F9, {}},
}};

constexpr const char* kAlteradoNaoGravado = "O cálculo foi alterado e ainda não foi gravado. O que fazer?";

// The audit entry's line of a code edit: "Empresa: 1 - Empresa de teste".
std::string LinhaCodigo(const TLabel& label, const TEdit_Codigo_Search_VEK& edit) {
    // The caption brings its own colon, so a blank is enough here. A code without a description
    // ends after the code, as in "Empresa: 1".
    std::string linha = label.Caption() + " " + edit.Valor();
    if (!edit.Descricao().empty()) linha += " - " + edit.Descricao();
    return linha;
}

}  // namespace

// Only creates and connects the controls; the engine waits for FormCreate. The descriptor may be
// null, in which case the caption is left alone and no engine is made.
TfrPadraoCalc_Individual::TfrPadraoCalc_Individual(TComponent* owner, const TDescritorCalculo* descritor)
    : TfrSimples_VEK(owner), descritor_(descritor) {
    SetKeyPreview(true);
    if (descritor_ != nullptr && *descritor_->tituloIndividual != '\0') SetCaption(descritor_->tituloIndividual);
    tbPadrao = Add<TToolBar>("tbPadrao");
    for (const auto& b : kBotoes) {
        TSpeedButton* botao = Add<TSpeedButton>(b.nome, tbPadrao);
        botao->SetCaption(b.caption);
        botao->SetHint(b.hint);
        // Stores the button in the field the table entry names. The lines after the loop use those
        // fields, so the loop has to run first.
        this->*b.botao = botao;
    }
    spOK->OnClick = Method(this, &TfrPadraoCalc_Individual::spOKClick);
    spExcluir->OnClick = Method(this, &TfrPadraoCalc_Individual::spExcluirClick);
    spRecalcularFolha->OnClick = Method(this, &TfrPadraoCalc_Individual::spRecalcularFolhaClick);
    spPlanilhaLancamento->OnClick = Method(this, &TfrPadraoCalc_Individual::spPlanilhaLancamentoClick);
    spConsulta->OnClick = Method(this, &TfrPadraoCalc_Individual::spConsultaClick);

    lbCODEMP = Add<TLabel>("lbCODEMP");
    lbCODEMP->SetCaption("Empresa:");
    edCODEMP = Add<TEdit_Codigo_Search_VEK>("edCODEMP");
    edCODEMP->SetPesquisaEmpresas();
    lbCODCOL = Add<TLabel>("lbCODCOL");
    lbCODCOL->SetCaption("Colaborador:");
    edCODCOL = Add<TEdit_Codigo_Search_VEK>("edCODCOL");
    edCODCOL->SetPesquisa("VW_KPX_EMP_TCOLCON_CAD", "BDCODCOL", "BDNOMCOL");
    edCODCOL->SetConsulta("TfrConsultaColCon");
    edCODCOL->SetMasterEdit(edCODEMP);
    edCODCOL->SetMaxLength(6);
    lbREFFN = Add<TLabel>("lbREFFN");
    lbREFFN->SetCaption("Competência:");
    edREFFN = Add<TEdit_Competencia_VEK>("edREFFN");
    // A change in one of the three key edits is reported at once, so that a calculation shown
    // under another key does not stay on the screen.
    for (TWinControl* chave : std::initializer_list<TWinControl*>{edCODEMP, edCODCOL, edREFFN})
        static_cast<TEdit*>(chave)->OnChange = Method(this, &TfrPadraoCalc_Individual::ChaveAlterada);
    // FormKeyDown leaves F9 alone while an edit has the focus, because the code edits use it for
    // their own search. The competence edit therefore opens the consult itself.
    edREFFN->OnKeyDown = [this](TObject*, uint16_t& key, TShiftState shift) {
        if (key == VK_F9 && shift.Empty()) {
            key = 0;
            if (spConsulta->Visible()) ClickConsulta();
        }
    };

    sgVerbas = Add<TStringGrid_Calculo>("sgVerbas");
    // The grid does not run the engine; it calls back here. doMes true asks for a calculation from
    // the month's data, false for one that keeps the verbas as edited, and OnNovaVerba supplies
    // the line for a code typed.
    sgVerbas->OnRecalcula = [this](bool doMes) { Recalcula(doMes); };
    sgVerbas->OnNovaVerba = [this](int codigo) { return NovaVerba(codigo); };
    pmVerbas = Add<TPopupMenu>("pmVerbas");
    mmArredondamentos = Add<TMenuItem>("mmArredondamentos");
    mmArredondamentos->SetCaption("Consulta de arredondamentos");
    mmArredondamentos->OnClick = [this](TObject*) { AbreConsultaDaGrade(kConsultaArredondamentos); };
    mmEstouros = Add<TMenuItem>("mmEstouros");
    mmEstouros->SetCaption("Consulta de estouros proventos");
    mmEstouros->OnClick = [this](TObject*) { AbreConsultaDaGrade(kConsultaEstouros); };
    mmOrigemVerbas = Add<TMenuItem>("mmOrigemVerbas");
    mmOrigemVerbas->SetCaption("Origem das verbas");
    mmOrigemVerbas->OnClick = [this](TObject*) { AbreOrigemVerbas(); };
    mmAjusteManual = Add<TMenuItem>("mmAjusteManual");
    mmAjusteManual->SetCaption("Ajuste manual de valores das verbas");
    mmAjusteManual->OnClick = [this](TObject*) { AbreAjusteManual(); };
    mmConsultaSequencial = Add<TMenuItem>("mmConsultaSequencial");
    mmConsultaSequencial->SetCaption("Consulta sequencial de pagamentos");
    mmConsultaSequencial->OnClick = [this](TObject*) { AbreConsultaSequencial(); };
    for (TMenuItem* item : {mmArredondamentos, mmEstouros, mmOrigemVerbas, mmAjusteManual, mmConsultaSequencial})
        pmVerbas->Items()->Add(item);
    sgVerbas->SetPopupMenu(pmVerbas);
    pcCalculo = Add<TPageControl>("pcCalculo");
    // A tab that shows more than the calculation fills itself when it is shown.
    pcCalculo->OnChange = [this](TObject*) { CarregaAbaBases(pcCalculo->ActivePage()); };
    sbStatus = Add<TStatusBar>("sbStatus");
    sbStatus->SetSimplePanel(true);
    InconsistenciasCalc = Add<TInconsistencias_VEK>("InconsistenciasCalc");
    InconsistenciasCalc->SetCaption("Inconsistências do cálculo");
    FLogEvent = Add<TLogEvent>("FLogEvent");
    // Nothing is open yet, so the actions start disabled. The call stands last because it touches
    // the buttons, the menu items and the grid, which must all exist.
    HabilitaAcoes(false);
}

TfrPadraoCalc_Individual::~TfrPadraoCalc_Individual() = default;

void TfrPadraoCalc_Individual::FormCreate() {
    TfrSimples_VEK::FormCreate();
    // Without a factory in the descriptor motor_ stays null: calculating and storing then return
    // without doing anything, while Motor() throws.
    if (descritor_ != nullptr && descritor_->motor) {
        motor_ = NovoMotor();
        motor_->pGravaCalculo(false);
        motor_->FIndividual = true;
        // The engine reports into FInconsistenciasMotor, which must therefore stay alive as long
        // as the engine. CopiaInconsistencias moves the messages to the list the person sees.
        motor_->SetInconsistencia(FInconsistenciasMotor);
    }
    MontaInterfaceCalculo();
    OfereceSeDisponivel(*spConsulta, GetConsultaCalculosFormName());
    OfereceSeDisponivel(*spPlanilhaLancamento, GetFormPlanilha());
    // Menu items whose form is not available to this screen are hidden, so that no click leads
    // nowhere.
    mmArredondamentos->SetVisible(TPackages_Padrao_VEK::Disponivel(kConsultaArredondamentos, *this));
    mmEstouros->SetVisible(TPackages_Padrao_VEK::Disponivel(kConsultaEstouros, *this));
    mmOrigemVerbas->SetVisible(TPackages_Padrao_VEK::Disponivel(kConsultaOrigemVerbas, *this));
    mmAjusteManual->SetVisible(TPackages_Padrao_VEK::Disponivel(kAjusteManualCalculo, *this));
    mmConsultaSequencial->SetVisible(TPackages_Padrao_VEK::Disponivel(kConsultaSequencialCalc, *this));
}

// Where each verba shown came from, with those the verba-não rules kept out.
void TfrPadraoCalc_Individual::AbreOrigemVerbas() {
    if (!aberto_) return;
    // A cell still being typed is committed first, so that the list handed over includes its
    // value.
    sgVerbas->CommitEdit();
    TListaObj lista;
    lista.Add(std::make_shared<TCopiaNaLista<TListaVerbasGrid>>(sgVerbas->GetListaVerbasOrigem()));
    TPackages_Padrao_VEK::CarregaFormParamsObj(kConsultaOrigemVerbas, sgVerbas, lista);
}

// The values of the verbas typed as they are to stand; the dialog hands them back and the grid
// recalculates. Only over a calculation that may be changed.
void TfrPadraoCalc_Individual::AbreAjusteManual() {
    if (!aberto_) return;
    // The menu item may be enabled while the grid is not: AplicaBloqueioSoConsulta switches off
    // only the grid and three buttons. The refusal is therefore told here.
    if (!sgVerbas->PodeCalcular()) {
        DlgInfOk(this, "Este cálculo não pode ser alterado: seus valores não podem ser ajustados.");
        return;
    }
    sgVerbas->CommitEdit();
    ChaveNaGrade();
    TListaObj lista;
    // The grid itself is handed over, not a copy as in AbreOrigemVerbas, because the adjusted
    // values have to come back into it.
    lista.Add(sgVerbas);
    lista.Add(this);
    TPackages_Padrao_VEK::CarregaFormParamsObj(kAjusteManualCalculo, sgVerbas, lista);
}

// Needs no open calculation: only the company and employee edits are passed, whatever they hold.
void TfrPadraoCalc_Individual::AbreConsultaSequencial() {
    TListaObj lista;
    lista.Add(edCODEMP);
    lista.Add(edCODCOL);
    TPackages_Padrao_VEK::CarregaFormParamsObj(kConsultaSequencialCalc, this, lista);
}

// The consult lists what the grid shows: its employee, competence and calculation type.
void TfrPadraoCalc_Individual::AbreConsultaDaGrade(const char* classe) {
    // The parameter list below is empty; the key travels in the grid's fields, so they are
    // refreshed before the form opens.
    ChaveNaGrade();
    TPackages_Padrao_VEK::CarregaFormParamsObj(classe, sgVerbas, TListaObj());
}

// A screen opened from the menu starts on the company and competence the person works in.
void TfrPadraoCalc_Individual::FormShow() {
    TfrSimples_VEK::FormShow();
    IniciaEmpresaDaSessao(*edCODEMP);
    IniciaCompetenciaDaSessao(*edREFFN);
    // An opener that placed the focus past the company keeps it there.
    const bool noInicio = ActiveControl() == nullptr || ActiveControl() == edCODEMP;
    // Without a company the focus stays where it is, since the employee search depends on the
    // company.
    if (noInicio && edCODEMP->ValorInformado() && edCODCOL->CanFocus()) edCODCOL->SetFocus();
}

void TfrPadraoCalc_Individual::FormDestroy() {
    // Releases what the engine holds while the controls still exist, because closing also disables
    // buttons and menu items. The engine itself goes last.
    FechaCalculo();
    TfrSimples_VEK::FormDestroy();
    motor_.reset();
}

void TfrPadraoCalc_Individual::MontaInterfaceCalculo() {
    // This connection is what starts everything: without it, entering the grid would neither load
    // nor calculate.
    sgVerbas->OnEnter = Method(this, &TfrPadraoCalc_Individual::sgVerbasEnter);
}

// A kind keyed by a day (the salary advance) opens another calculation when only the day changes.
TSpeedButton* TfrPadraoCalc_Individual::AddBotaoBarra(std::string_view nome, std::string caption, std::string hint,
                                                     TNotifyEvent clique) {
    TSpeedButton* botao = Add<TSpeedButton>(nome, tbPadrao);
    botao->SetCaption(std::move(caption));
    botao->SetHint(std::move(hint));
    // HabilitaAcoes does not know buttons added here, so the code that adds one also has to enable
    // and disable it.
    botao->SetEnabled(false);
    botao->OnClick = std::move(clique);
    return botao;
}

int TfrPadraoCalc_Individual::Empresa() const { return edCODEMP->ValorInteger(); }
int TfrPadraoCalc_Individual::Colaborador() const { return edCODCOL->ValorInteger(); }
// Returns 0 for a missing or invalid competence, which BeforeGridVerbasEnter refuses; otherwise
// the month as a number, 202403 for March 2024.
int TfrPadraoCalc_Individual::Referencia() const { return edREFFN->ValidaData() ? edREFFN->GetData_AnoMesBD() : 0; }
std::string TfrPadraoCalc_Individual::ReferenciaTexto() const {
    return TReferencia_VEK(Referencia()).GetParseToStr(FmtMonthYear);
}
DbContext& TfrPadraoCalc_Individual::Db() const { return Servico<DbContext>(); }

// Available only while EmTransacao runs a step. Throwing outside of it keeps a write from being
// made without a transaction around it.
Transaction& TfrPadraoCalc_Individual::Transacao() const {
    if (transacao_ == nullptr) throw Error(ClassName() + ": não há gravação em andamento.");
    return *transacao_;
}

// For callers that cannot go on without a descriptor. Those with a sensible answer for a missing
// one, such as ExisteFolha, test descritor_ themselves.
const TDescritorCalculo& TfrPadraoCalc_Individual::Descritor() const {
    if (descritor_ == nullptr) throw Error(ClassName() + ": o tipo de cálculo não foi descrito.");
    return *descritor_;
}

TCalculo& TfrPadraoCalc_Individual::Motor() const {
    if (!motor_) throw Error(ClassName() + ": o motor de cálculo não foi criado.");
    return *motor_;
}

std::unique_ptr<TCalculo> TfrPadraoCalc_Individual::NovoMotor() { return Descritor().motor(Db(), this); }

// The day is filled only when the edit takes a full date and that date is valid. For a kind keyed
// by month the last part stays an empty date.
TChaveCalculoIndividual TfrPadraoCalc_Individual::ChaveIndividual() const {
    const bool porDia = edREFFN->Tipo() == TTipoData::tdData && edREFFN->ValidaData();
    return {Empresa(), Colaborador(), Referencia(), porDia ? edREFFN->GetData() : TDateTime_VEK()};
}

int TfrPadraoCalc_Individual::GetTipoCalculo() const { return Descritor().tipoCalculo; }

std::string TfrPadraoCalc_Individual::GetConsultaCalculosFormName() const {
    return descritor_ != nullptr ? descritor_->consulta : std::string();
}

// Returns false and opens nothing when the descriptor names no form for the general calculation.
bool TfrPadraoCalc_Individual::AbreCalculoGeral(TComponent* owner) {
    if (descritor_ == nullptr || *descritor_->classe == '\0') return false;
    return AbreComEmpresa(descritor_->classe, owner);
}

std::string TfrPadraoCalc_Individual::GetFormularioBloqueio() const { return Descritor().formularioBloqueio; }

// Does nothing without an engine, so closing can call it in every case.
void TfrPadraoCalc_Individual::SaiDoCalculo() {
    if (motor_) motor_->FreeCalc();
}

void TfrPadraoCalc_Individual::RollbackCalculo() {
    if (motor_) motor_->RollbackCalculo();
}

// Without an engine nothing is pending, so spOKClick finds nothing to store.
bool TfrPadraoCalc_Individual::TemCalculoPendente() const { return motor_ && motor_->Pendentes() > 0; }

// FCarregou picks the source: the verbas read by ExisteFolha or those of the engine's last run.
// CalculaFolha and RecalculaFolha lower the flag, so grid, totals and net amount change source
// together.
TVerbasCalc TfrPadraoCalc_Individual::VerbasDoCalculo() {
    return FCarregou ? FVerbasGravadas : Descritor().verbasCalculadas(Motor());
}

// Empty for a loaded calculation, because the engine's list belongs to a run and not to what was
// stored; empty also for a kind without such rules.
TVerbasCalc TfrPadraoCalc_Individual::VerbasNaoDoCalculo() {
    if (FCarregou || descritor_ == nullptr || !descritor_->verbasNao || !motor_) return {};
    return *descritor_->verbasNao(*motor_);
}

// More than a test: when a stored calculation exists it is also read into FVerbasGravadas, ready
// for VerbasDoCalculo. False sends OnLoadOrExecuteCalculo on to a new calculation.
bool TfrPadraoCalc_Individual::ExisteFolha() {
    if (descritor_ == nullptr || !descritor_->existe) return false;
    FVerbasGravadas.Clear();
    AntesDeLerGravado();
    // Taken once, so that the test and the reading speak of the same calculation even if an edit
    // changes between them.
    const TChaveCalculoIndividual chave = ChaveIndividual();
    FCarregou = descritor_->existe(Db(), chave);
    if (!FCarregou) return false;
    const TCalculoGravado gravado = descritor_->carrega(Db(), chave);
    FVerbasGravadas = gravado.verbas;
    AposLerGravado(gravado);
    return true;
}

// Calculates from the month's data alone; lista is only an output here. RecalculaFolha is the
// counterpart that starts from edited verbas.
void TfrPadraoCalc_Individual::CalculaFolha(TListaVerbasGrid& lista) {
    if (!motor_) return;
    FCarregou = false;
    AntesDoCalculo();
    // Clears after AntesDoCalculo, so a message added there or earlier does not survive. Messages
    // meant for the person have to be added from here on.
    InconsistenciasCalc->Clear();
    if (!CalculaNaChave()) return;
    motor_->InicializaProcessoConciliado();
    const bool calculou = ExecutaMotor(nullptr);
    // The list is taken over even when the engine selected nobody. The bases and AposCalculo need
    // a completed run, so they are skipped in that case.
    lista.Assign(Descritor().verbasCalculadas(*motor_));
    if (!calculou) return;
    BasesDoMotor();
    AposCalculo();
}

// Starts from the verbas as edited. It neither calls AntesDoCalculo nor clears the messages, which
// Recalcula has already done, and the result is read back through VerbasDoCalculo.
void TfrPadraoCalc_Individual::RecalculaFolha(TListaVerbasGrid& lista) {
    if (!motor_) return;
    FCarregou = false;
    if (!CalculaNaChave() || !ExecutaMotor(&lista)) return;
    BasesDoMotor();
    AposCalculo();
}

// The whole month by default: for 202402 the engine gets 1 to 29 February 2024. The text is what
// ExecutaMotor reports when the selection finds nobody.
TfrPadraoCalc_Individual::TPeriodoCalculo TfrPadraoCalc_Individual::PeriodoDoCalculo() const {
    const TReferencia_VEK mes(Referencia());
    return {mes.GetAnoMesDB(), mes.GetPriDiaToDate(), mes.GetUltDiaToDate(),
            "O colaborador " + std::to_string(Colaborador()) + " não faz parte do cálculo da competência " +
                ReferenciaTexto() + "."};
}

// Runs the engine for the employee on the screen. With editadas null it calculates from the
// month's data, otherwise it recalculates over the verbas given. False means that the selection
// came back empty and the reason is already among the messages.
bool TfrPadraoCalc_Individual::ExecutaMotor(TListaVerbasGrid* editadas) {
    TCalculo& motor = Motor();
    TTabelasCalculo tabelas;
    TParCalculo par;
    par.wRecalcula = true;
    par.wIntermitentes = 1;
    const TPeriodoCalculo periodo = PeriodoDoCalculo();
    // Emptied before the selection, because the selection can report problems too; both ways out
    // below copy them.
    FInconsistenciasMotor.Clear();
    motor.Select_Calc(TSelecaoCalculo::DoColaborador(periodo.competencia, Empresa(), Colaborador())
                          .NoPeriodo(periodo.primeiroDia, periodo.ultimoDia),
                      tabelas, par);
    if (motor.Eof()) {
        CopiaInconsistencias(FInconsistenciasMotor);
        InconsistenciasCalc->Add_Erro(periodo.foraDoCalculo);
        return false;
    }
    PreparaMotor(editadas != nullptr);
    if (editadas) {
        // The result of the run before is dropped first, so that only the recalculated one is left
        // to be committed.
        motor.RollbackCalculo();
        Descritor().recalculaComVerbas(motor, *editadas);
    } else {
        motor.Execute();
    }
    CopiaInconsistencias(FInconsistenciasMotor);
    return true;
}

// The list is ignored: what gets stored is the engine's pending result. That is why spOKClick has
// to recalculate the grid's edits before it comes here.
void TfrPadraoCalc_Individual::GravaFolha(const TListaVerbasGrid&) {
    if (!motor_) return;
    AntesDeGravarCalculo();
    // Writes through the transaction EmTransacao opened, so a failure in a later step, the audit
    // entry included, undoes the calculation as well.
    motor_->CommitCalculo(Transacao());
    AposGravarCalculo();
    // what the verba-não rules kept out was told with the run: the stored calculation has none
    if (descritor_->verbasNao) descritor_->verbasNao(*motor_)->Clear();
}

// Deletes by the key now on the screen. The hooks before and after run in the same transaction, so
// what they write stands or falls with the deletion.
void TfrPadraoCalc_Individual::ExcluiFolha() {
    if (descritor_ == nullptr || !descritor_->exclui) return;
    AntesDeExcluirCalculo();
    descritor_->exclui(Transacao(), ChaveIndividual());
    AposExcluirCalculo();
}

void TfrPadraoCalc_Individual::MostraStatus(const std::string& texto) { sbStatus->SetSimpleText(texto); }

// spConsulta is left out on purpose of both lists: stored calculations can be consulted with none
// open.
void TfrPadraoCalc_Individual::HabilitaAcoes(bool habilita) {
    for (TSpeedButton* botao : {spOK, spExcluir, spRecalcularFolha, spPlanilhaLancamento}) botao->SetEnabled(habilita);
    // what the grid's menu tells and adjusts is the calculation shown
    for (TMenuItem* item : {mmOrigemVerbas, mmAjusteManual}) item->SetEnabled(habilita);
    // Deleting needs a stored calculation, so existia_ has to be up to date before this is called
    // with true.
    if (habilita) spExcluir->SetEnabled(existia_);
    sgVerbas->setPodeCalcular(habilita);
}

std::string TfrPadraoCalc_Individual::ChaveCalculo() const {
    // A kind keyed by date (the salary advance) reopens when only the day changes.
    const bool porDia = edREFFN->Tipo() == TTipoData::tdData;
    // Company 1, employee 25 and March 2024 give "1|25|202403". The separators keep company 1 with
    // employee 25 apart from company 12 with employee 5.
    return std::to_string(Empresa()) + "|" + std::to_string(Colaborador()) + "|" +
           std::to_string(porDia ? edREFFN->GetData_AnoMesDia() : Referencia());
}

// A key typed anew leaves the calculation shown: what is pending of it is released.
void TfrPadraoCalc_Individual::ChaveAlterada(TObject*) {
    // While a calculation opens, aberto_ is already true but chaveAberta_ still holds the previous
    // key. Without abrindo_, a change made to an edit in that time would close the calculation
    // being opened.
    if (aberto_ && !abrindo_ && chaveAberta_ != ChaveCalculo()) {
        FechaCalculo();
        sgVerbas->Limpa();
        LimpaOutrasInformacoes();
        ZeraBases();
        MostraStatus("");
    }
}

// A second call finds the calculation closed and only resets recalculado_. The grid keeps its
// contents: callers that want it empty clear it themselves.
void TfrPadraoCalc_Individual::FechaCalculo() {
    recalculado_ = false;
    if (!aberto_) return;
    aberto_ = false;
    SaiDoCalculo();
    HabilitaAcoes(false);
}

// Only takes away: a button already disabled stays so. It has to run after HabilitaAcoes(true),
// which would enable the buttons again. Either the right to include or the right to change is
// enough for saving.
void TfrPadraoCalc_Individual::LimitaAcoesPelosDireitos() {
    const TPermissoes permissoes = TControleUsuario::getPermissoes(*this, ClassName(), Empresa());
    spOK->SetEnabled(spOK->Enabled() && (permissoes.Inclui() || permissoes.Altera()));
    spExcluir->SetEnabled(spExcluir->Enabled() && permissoes.Exclui());
}

// First the sum of the earnings, second that of the deductions; other types count in neither.
// Earnings of 3000 and 200 with a deduction of 450 give 3200 and 450.
std::pair<Currency, Currency> TfrPadraoCalc_Individual::TotaisDasVerbas() {
    std::pair<Currency, Currency> totais;
    const TVerbasCalc verbas = VerbasDoCalculo();
    for (const TVerbaCalc& v : verbas.Itens()) {
        if (v.tipo == TTipoCodVerba::Provento) totais.first += v.valor;
        if (v.tipo == TTipoCodVerba::Desconto) totais.second += v.valor;
    }
    return totais;
}

void TfrPadraoCalc_Individual::ListaEmpresasInativas(std::string_view calculo, std::string_view para) {
    InconsistenciasCalc->Clear();
    if (!edCODEMP->ValorInformado()) return;
    // The situation is looked up for the workstation's reference, not for the competence typed in
    // edREFFN.
    const TReferencia_VEK referencia(Host().WP_REFERENCIA());
    auto empresas = TTEMPRESAS_REFMGR::CreateMgr(Db(), this, false);
    empresas->Select_SituacaoEmpresa({Empresa()}, referencia.GetAnoMesDB());
    // No row for the company gives no message; the notice appears only when GetSITEMP is true,
    // which is read here as inactive.
    if (empresas->IsEmpty() || !empresas->GetSITEMP()) return;
    InconsistenciasCalc->Add_Informativo("Empresa: " + std::to_string(Empresa()) + " está inativa para " + std::string(para) +
                                         std::string(calculo) + " nesta competência: " +
                                         referencia.GetParseToStr(FmtMonth) + "/" + referencia.GetParseToStr(FmtYear));
    InconsistenciasCalc->Execute();
}

// Moves the messages rather than copying them: the source is emptied at the end, so a later call
// does not show them again.
void TfrPadraoCalc_Individual::CopiaInconsistencias(TInconsistenciasCalc& motor) {
    for (const TInconsistenciasCalc::Item& item : motor.Itens()) {
        switch (item.tipo) {
            case TInconsistenciasCalc::Tipo::Erro: InconsistenciasCalc->Add_Erro(item.texto); break;
            case TInconsistenciasCalc::Tipo::Atencao: InconsistenciasCalc->Add_Atencao(item.texto); break;
            case TInconsistenciasCalc::Tipo::Informativo: InconsistenciasCalc->Add_Informativo(item.texto); break;
        }
    }
    motor.Clear();
}

// The list holds company, employee and competence in this order, with the calculation type last
// when comTipo asks for it. The edits themselves are passed, not their values.
void TfrPadraoCalc_Individual::AbreComChave(const char* classe, bool comTipo) {
    TListaObj lista;
    for (TObject* edit : std::initializer_list<TObject*>{edCODEMP, edCODCOL, edREFFN}) lista.Add(edit);
    if (comTipo) lista.Add(std::make_shared<TInteger_VEK>(GetTipoCalculo()));
    TPackages_Padrao_VEK::CarregaFormParamsObj(classe, this, lista);
}

bool TfrPadraoCalc_Individual::AbreComEmpresa(const char* classe, TComponent* owner) {
    TListaObj lista;
    lista.Add(edCODEMP);
    TPackages_Padrao_VEK::CarregaFormParamsObj(classe, owner, lista);
    return true;
}

void TfrPadraoCalc_Individual::ChaveNaGrade() {
    sgVerbas->FEmpresa = Empresa();
    sgVerbas->FColaborador = Colaborador();
    sgVerbas->FRefCalculo = Referencia();
    sgVerbas->FTipoCalculo = GetTipoCalculo();
}

// Always returns false, so a check can tell the reason, place the focus and refuse in a single
// return statement.
bool TfrPadraoCalc_Individual::RecusaEntrada(const std::string& mensagem, TWinControl* foco) {
    DlgInfOk(this, mensagem);
    if (foco != nullptr && foco->CanFocus()) foco->SetFocus();
    return false;
}

// Tells only the first thing missing, in the order company, employee, competence. It lowers pode
// but does not raise it, so an earlier refusal stands.
void TfrPadraoCalc_Individual::BeforeGridVerbasEnter(bool& pode) {
    if (!edCODEMP->ValorInformado()) pode = RecusaEntrada("Informe a empresa.", edCODEMP);
    else if (!edCODCOL->ValorInformado()) pode = RecusaEntrada("Informe o colaborador.", edCODCOL);
    else if (Referencia() == 0) pode = RecusaEntrada("Informe a competência.", edREFFN);
}

// Refuses an employee whose dismissal or transfer puts the competence outside this company. It
// relies on BeforeGridVerbasEnter having found a complete key.
bool TfrPadraoCalc_Individual::PodeEntrarGrid() {
    DbContext& db = Db();
    const int empresa = Empresa(), colaborador = Colaborador();
    const TReferencia_VEK mes(Referencia());
    auto rescisao = TRescisaoMGR::CreateMgr(db, this);
    // Kinds that may be calculated for dismissed employees set FPermiteDemitidos and skip the
    // search.
    if (!FPermiteDemitidos && rescisao->Search_Calc_Ind2_Comp(empresa, colaborador, mes.GetAnoMesDB()))
        return RecusaEntrada("O colaborador " + std::to_string(colaborador) + " foi demitido em " +
                                 rescisao->GetDataRescisao_String() + ", antes da competência " + ReferenciaTexto() +
                                 ". Não há folha a calcular.",
                             edREFFN);
    auto transferencias = TTransColMGR::CreateMgr(db, this);
    if (transferencias->Select_Calc_Ind_Novo(empresa, colaborador)) {
        for (transferencias->First(); !transferencias->Eof(); transferencias->Next()) {
            // Only transfers that leave from this company and employee code count; rows with
            // another origin say nothing about this key.
            if (transferencias->GetCODEMPORIG() != empresa || transferencias->GetCODCOLORIG() != colaborador) continue;
            // A transfer on the first day of the month or later does not refuse it: for March
            // 2024, one dated 29 February stops here and one dated 1 March lets the calculation go
            // on.
            if (transferencias->GetDATATRF() >= mes.GetPriDiaToDate()) continue;
            return RecusaEntrada("O colaborador " + std::to_string(colaborador) + " foi transferido em " +
                                     transferencias->GetDATATRF().GetParseToStr(FmtDate) + " para a empresa " +
                                     std::to_string(transferencias->GetCODEMPDEST()) + " (colaborador " +
                                     std::to_string(transferencias->GetCODCOLDEST()) +
                                     "). Calcule a folha na empresa de destino.",
                                 edCODCOL);
        }
    }
    return true;
}

// Both the resource's entries and its calculations locked keep the period as it is.
bool TfrPadraoCalc_Individual::VerificaBloqueioReferencia(int referencia) const {
    const int usuario = Host().Usuario().codigo;
    // Either lock is enough to answer true: the first call asks with the default type, the second
    // for calculations.
    return TemBloqueioDeLancamentos(Db(), Empresa(), referencia, GetFormularioBloqueio(), usuario) ||
           TemBloqueioDeLancamentos(Db(), Empresa(), referencia, GetFormularioBloqueio(), usuario, TTipoBloqueio::Calculo);
}

bool TfrPadraoCalc_Individual::VerificaBloqueioData(const TDateTime_VEK& data) const {
    const int usuario = Host().Usuario().codigo;
    return TemBloqueioDeLancamentos(Db(), Empresa(), data, GetFormularioBloqueio(), usuario) ||
           TemBloqueioDeLancamentos(Db(), Empresa(), data, GetFormularioBloqueio(), usuario, TTipoBloqueio::Calculo);
}

// An empty text means that the period is not locked. A kind that gives both ends of a range is
// tested month by month, one that does not check by reference is tested on its day, and the others
// on their reference.
std::string TfrPadraoCalc_Individual::GetMsgBloqueioCalculo() const {
    const std::string usuario = Host().Usuario().nome;
    const std::string empresa = " da empresa " + std::to_string(Empresa()) +
                                " está bloqueada para cálculos. Verifique o bloqueio de lançamentos.";
    const auto competencia = [&](int referencia) {
        return usuario + ", a competência " + TReferencia_VEK(referencia).GetParseToStr(FmtMonthYear) + empresa;
    };
    const TDateTime_VEK inicio = GetDataInicioBloqCalc(), fim = GetDataFimBloqCalc();
    if (!inicio.IsEmpty() && !fim.IsEmpty()) {
        // Steps by month, whatever the days: 20 January to 5 March tests January, February and
        // March, and the first one locked is reported.
        for (TReferencia_VEK mes = TReferencia_VEK::OfDate(inicio); mes.GetAnoMesDB() <= fim.GetAnoMes(); mes = mes.AddMonths(1))
            if (VerificaBloqueioReferencia(mes.GetAnoMesDB())) return competencia(mes.GetAnoMesDB());
        return {};
    }
    if (!GetVerificaPorReferencia()) {
        const TDateTime_VEK data = GetDataBloqueio();
        return VerificaBloqueioData(data) ? usuario + ", a data " + data.GetParseToStr(FmtDate) + empresa : std::string();
    }
    return VerificaBloqueioReferencia(GetReferenciaBloqueio()) ? competencia(GetReferenciaBloqueio()) : std::string();
}

// The key is checked first because the later checks query with it. Kinds with BloqueioSoConsulta
// skip the lock here: they open anyway, and AplicaBloqueioSoConsulta restricts them afterwards.
bool TfrPadraoCalc_Individual::PodeCalcular() {
    bool pode = true;
    BeforeGridVerbasEnter(pode);
    if (!pode) return false;
    if (!BloqueioSoConsulta())
        if (const std::string bloqueio = GetMsgBloqueioCalculo(); !bloqueio.empty()) return RecusaEntrada(bloqueio, edREFFN);
    return PodeEntrarGrid();
}

void TfrPadraoCalc_Individual::AplicaBloqueioSoConsulta() {
    const std::string bloqueio = GetMsgBloqueioCalculo();
    if (bloqueio.empty()) return;
    DlgInfOk(this, bloqueio);
    // The calculation stays visible and the worksheet button is left as it was; only what would
    // change or delete the calculation is switched off.
    for (TSpeedButton* botao : {spOK, spExcluir, spRecalcularFolha}) botao->SetEnabled(false);
    sgVerbas->setPodeCalcular(false);
}

// A snapshot compared as a whole with the one taken at the last calculation, so EntradasDoCalculo
// has to give its controls in the same order each time.
std::vector<std::string> TfrPadraoCalc_Individual::ValoresDasEntradas() const {
    std::vector<std::string> valores;
    for (const TControl* entrada : EntradasDoCalculo()) valores.push_back(ValorDoControle(*entrada));
    return valores;
}

// True when the key or one of the other inputs no longer matches what the result shown was
// calculated with. With nothing open there is nothing to be out of date.
bool TfrPadraoCalc_Individual::Desatualizado() const {
    return aberto_ && (chaveAberta_ != ChaveCalculo() || entradasCalculadas_ != ValoresDasEntradas());
}

// Brings the result in line with what is typed: another key opens its own calculation, changed
// inputs recalculate, and with no difference nothing runs. False means that a check refused or
// nothing is open.
bool TfrPadraoCalc_Individual::AtualizaCalculo() {
    if (chaveAberta_ != ChaveCalculo()) {
        FechaCalculo();
        if (PodeCalcular()) OnLoadOrExecuteCalculo();
        return aberto_;
    }
    if (entradasCalculadas_ == ValoresDasEntradas()) return true;
    if (!PodeCalcular()) return false;
    // verbas the person typed over the calculation stay, the others follow the inputs
    Recalcula(!sgVerbas->FAlterouCalculo && sgVerbas->AjustesManuais().empty());
    return aberto_;
}

void TfrPadraoCalc_Individual::sgVerbasEnter(TObject*) {
    // Returning to the grid under the same key keeps the calculation and its edits. Changes in the
    // other inputs are not looked at here; AtualizaCalculo picks them up on saving.
    if (aberto_ && chaveAberta_ == ChaveCalculo()) return;
    FechaCalculo();
    if (PodeCalcular()) OnLoadOrExecuteCalculo();
}

// Shows the stored calculation of the key, or a new one when there is none. It does not check the
// key itself: sgVerbasEnter and AtualizaCalculo call PodeCalcular first.
void TfrPadraoCalc_Individual::OnLoadOrExecuteCalculo() {
    FechaCalculo();
    sgVerbas->Limpa();
    LimpaOutrasInformacoes();
    ZeraBases();
    InconsistenciasCalc->Clear();
    abrindo_ = true;
    // Lowers abrindo_ on every way out, an exception included. If it stayed raised, ChaveAlterada
    // would ignore each later change of the key.
    struct FimAbertura {
        bool& abrindo;
        ~FimAbertura() { abrindo = false; }
    } fimAbertura{abrindo_};
    existia_ = ExisteFolha();
    aberto_ = true;
    if (existia_) {
        CarregaFolha();
        MostraCalculo();
        AfterOnLoadCalculo();
        MostraStatus("Cálculo gravado.");
    } else {
        TListaVerbasGrid lista;
        pInicioContabilizacao();
        CalculaFolha(lista);
        pFimContabilizacao();
        MostraCalculo();
        MostraStatus(TemCalculoPendente() ? "Cálculo novo, ainda não gravado." : "");
    }
    // Recorded after the loading, so a key adjusted on the way counts as the one open.
    chaveAberta_ = ChaveCalculo();
    recalculado_ = false;
    // Comes before the hook and the lock below, which may then disable actions; in the reverse
    // order this call would enable them again.
    HabilitaAcoes(true);
    AfterOnLoadOrExecuteCalculo();
    if (BloqueioSoConsulta()) AplicaBloqueioSoConsulta();
    // Taken after the hooks, so inputs that the opening itself filled in are not mistaken later
    // for something the person typed.
    entradasCalculadas_ = ValoresDasEntradas();
    InconsistenciasCalc->Execute();
}

void TfrPadraoCalc_Individual::MostraCalculo() {
    sgVerbas->MostraVerbas(VerbasDoCalculo());
    sgVerbas->SetListaVerbasNao(VerbasNaoDoCalculo());
    CarregaBases();
    // Only the tab in view is filled; the others are filled by pcCalculo's OnChange when they are
    // shown.
    CarregaAbaBases(pcCalculo->ActivePage());
}

// Builds the grid line for a verba code typed by the person. The amount is left at its default,
// and nullopt refuses the code after telling why.
std::optional<TVerbaCalc> TfrPadraoCalc_Individual::NovaVerba(int codigo) {
    const std::string verba = "A verba " + std::to_string(codigo);
    if (sgVerbas->TemVerba(codigo)) {
        DlgInfOk(this, verba + " já está no cálculo.");
        return std::nullopt;
    }
    auto cadastro = TVerbasMGR::CreateMgr(Db(), this, false);
    if (!cadastro->SearchVerba(codigo) || !cadastro->IsItem() || !cadastro->GetATIVOVER()) {
        DlgInfOk(this, verba + " não está cadastrada ou não está ativa.");
        return std::nullopt;
    }
    TVerbaCalc nova;
    nova.codigo = codigo;
    nova.descricao = cadastro->GetDESCVER();
    nova.classificacao = cadastro->GetCLAVER();
    // The type decides later whether TotaisDasVerbas and LiquidoDoCalculo add the line, deduct it
    // or leave it out.
    nova.tipo = cadastro->GetTIPOCODVER();
    return nova;
}

// Calculates again under the same key. With doMes the month's data are read anew and edits are
// lost; without it the grid's verbas are the starting point.
void TfrPadraoCalc_Individual::Recalcula(bool doMes) {
    if (!aberto_) return;
    InconsistenciasCalc->Clear();
    TListaVerbasGrid lista = doMes ? TListaVerbasGrid() : sgVerbas->GetListaVerbas();
    pInicioContabilizacao();
    if (doMes) {
        // the month's data again: what was set by hand is gone
        sgVerbas->LimpaAjustesManuais();
        // A calculation from the start needs the earlier run released. The other branch keeps it,
        // and ExecutaMotor rolls it back just before recalculating.
        SaiDoCalculo();
        CalculaFolha(lista);
    } else {
        RecalculaFolha(lista);
    }
    pFimContabilizacao();
    MostraCalculo();
    entradasCalculadas_ = ValoresDasEntradas();
    // A run that leaves nothing pending is not a change to be saved, so this flag then raises no
    // question on closing.
    recalculado_ = TemCalculoPendente();
    MostraStatus(recalculado_ ? "Cálculo recalculado, ainda não gravado." : "");
    InconsistenciasCalc->Execute();
}

// A new calculation that was merely opened does not count, although it is pending: opening resets
// recalculado_. A recalculation, a changed grid or a cell being edited does.
bool TfrPadraoCalc_Individual::CalculoAlteradoNaoGravado() const {
    return aberto_ && (recalculado_ || sgVerbas->FAlterouCalculo || sgVerbas->Editing());
}

// What the person changed is not lost on a close: he saves it, discards it or stays.
void TfrPadraoCalc_Individual::FormCloseQuery(bool& canClose) {
    TfrSimples_VEK::FormCloseQuery(canClose);
    // No question when the base class already refused, when nothing would be lost or when nobody
    // is there to answer.
    if (!canClose || !CalculoAlteradoNaoGravado() || !Dialogs().Interactive()) return;
    TDialogRequest pergunta;
    pergunta.type = TMsgDlgType::mtConfirmation;
    pergunta.text = kAlteradoNaoGravado;
    // Saving is offered only where the screen lets the person save.
    if (spOK->Enabled()) pergunta.buttons.push_back({"Gravar e fechar", mrYes});
    pergunta.buttons.push_back({"Fechar sem gravar", mrNo});
    pergunta.buttons.push_back({"Cancelar", mrCancel});
    pergunta.defaultResult = mrCancel;
    const int resposta = ShowDialog(this, pergunta);
    if (resposta == mrYes) {
        spOKClick(spOK);
        // Saving may be refused, for example by a lock or a negative net amount. The window then
        // stays open, because the change is still there.
        canClose = !CalculoAlteradoNaoGravado();
    } else {
        canClose = resposta == mrNo;
    }
}

void TfrPadraoCalc_Individual::spRecalcularFolhaClick(TObject*) {
    if (spRecalcularFolha->Enabled()) Recalcula(true);
}

std::vector<std::string> TfrPadraoCalc_Individual::LinhasChave(const char* acao) const {
    return {std::string(acao) + " " + Caption(), LinhaCodigo(*lbCODEMP, *edCODEMP), LinhaCodigo(*lbCODCOL, *edCODCOL)};
}

void TfrPadraoCalc_Individual::SetDadosLogGrava(std::vector<std::string>& linhas) {
    // Reads existia_ as it was before the save; the reload afterwards sets it anew, so the lines
    // have to be built first.
    const auto chave = LinhasChave(existia_ ? "[Alteração]" : "[Inclusão]");
    linhas.insert(linhas.end(), chave.begin(), chave.end());
}

void TfrPadraoCalc_Individual::SetDadosLogExclui(std::vector<std::string>& linhas) {
    const auto chave = LinhasChave("[Exclusão]");
    linhas.insert(linhas.end(), chave.begin(), chave.end());
}

void TfrPadraoCalc_Individual::EscreveLog(int tipo, const std::vector<std::string>& linhas) {
    FLogEvent->InicializaVariaveis(true);
    FLogEvent->SetTipoAcao(tipo);
    FLogEvent->SetDadosPrincipais("BDCODEMP", Empresa());
    FLogEvent->SetDadosPrincipais("BDCODCOL", Colaborador());
    FLogEvent->AddAcao(linhas);
    const SqlCommand comando = FLogEvent->ComandoLogger();
    // Runs in the transaction of the step it describes, so there is no audit entry without its
    // change, nor the reverse.
    Transacao().Execute(comando.sql, comando.params);
    FLogEvent->ClearAcao();
}

// Runs passo and the audit entry as one unit: both are committed or neither is. Steps reach the
// transaction through Transacao(), which works only during this call.
void TfrPadraoCalc_Individual::EmTransacao(const std::function<void()>& passo, int tipoLog,
                                           const std::vector<std::string>& linhas, const char* falha) {
    Transaction transacao(Db().Connection(), Db().WriteOptions());
    transacao_ = &transacao;
    try {
        passo();
        if (FLogEvent->GravaLog()) EscreveLog(tipoLog, linhas);
        transacao.Commit();
    } catch (const std::exception& erro) {
        // The transaction is a local object, so the pointer to it has to be cleared before the
        // exception leaves this method.
        transacao_ = nullptr;
        throw Error(falha + std::string(erro.what()));
    }
    transacao_ = nullptr;
}

// Settles FPodeConfirmar, which spOKClick reads before storing. Without accounting in the engine,
// or with a balanced one, the caller's podeConfirmar stands; a difference adds an error and
// forbids the save.
void TfrPadraoCalc_Individual::pVerificaContabilizacao(TCalculo& motor, bool podeConfirmar) {
    FPodeConfirmar = podeConfirmar;
    const TContabilizacaoMGR* contabil = motor.Contabilizacao();
    if (contabil == nullptr || contabil->Debito_Credito_Lote_OK()) return;
    InconsistenciasCalc->Add_Erro("Diferença na contabilização do cálculo: débito " + contabil->FValor_Debito.ToString() +
                                  ", crédito " + contabil->FValor_Credito.ToString() + ". O cálculo não será gravado.");
    FPodeConfirmar = false;
}

// Earnings less deductions, with other types left out: 3000 and 200 less 450 give 2750. spOKClick
// refuses a result below zero and accepts zero.
Currency TfrPadraoCalc_Individual::LiquidoDoCalculo() {
    Currency liquido;
    const TVerbasCalc verbas = VerbasDoCalculo();
    for (const TVerbaCalc& v : verbas.Itens()) {
        if (v.tipo == TTipoCodVerba::Provento) liquido += v.valor;
        if (v.tipo == TTipoCodVerba::Desconto) liquido -= v.valor;
    }
    return liquido;
}

void TfrPadraoCalc_Individual::spOKClick(TObject*) {
    if (!spOK->Enabled() || !aberto_) return;
    // Comes before the tests below, so that a value still being typed counts as an edit and is
    // recalculated.
    sgVerbas->CommitEdit();
    // A period locked since the calculation was opened is not stored either.
    if (const std::string bloqueio = GetMsgBloqueioCalculo(); !bloqueio.empty()) {
        DlgInfOk(this, bloqueio);
        return;
    }
    // What is saved is what the screen shows: a result older than the key or the inputs typed is
    // calculated anew, and edits of the grid not yet recalculated are recalculated.
    if (!AtualizaCalculo() || !spOK->Enabled()) return;
    if (sgVerbas->FAlterouCalculo) Recalcula(false);
    // Tested after the recalculations above, since they can produce the pending result.
    if (!TemCalculoPendente()) {
        DlgInfOk(this, InconsistenciasCalc->TemErros() ? "O cálculo tem inconsistências e não pode ser gravado."
                                                       : "Não há alterações no cálculo para gravar.");
        return;
    }
    // The kind's checks of the run (other links still to be calculated first ...) may forbid it.
    if (!FPodeConfirmar) {
        DlgWarOk(this, "O cálculo não pode ser gravado: resolva antes as inconsistências mostradas no cálculo.");
        return;
    }
    // A payroll that pays less than nothing is never stored: its deductions are wrong.
    if (const Currency liquido = LiquidoDoCalculo(); liquido.Sign() < 0) {
        DlgWarOk(this, "O cálculo não pode ser gravado: o líquido é negativo (" + liquido.ToString(2) +
                           "). Revise os proventos e os descontos do colaborador.");
        return;
    }
    const TListaVerbasGrid lista = sgVerbas->GetListaVerbas();
    std::vector<std::string> linhas;
    SetDadosLogGrava(linhas);
    // what was set by hand over the calculation is told with what had been calculated
    for (const TAjusteManual& a : sgVerbas->AjustesManuais())
        linhas.push_back("Ajuste manual da verba " + std::to_string(a.codigo) + " - " + a.descricao + ": calculado " +
                         a.calculado.ToString(2) + ", ajustado " + a.ajustado.ToString(2));
    EmTransacao(
        [&] {
            GravaFolha(lista);
            // Storing into a period already closed also generates its reopening. Both happen in
            // one transaction, so if the reopening fails the calculation is not stored either.
            if (TevtFechaEvPerZorel::EstaFechado(Transacao(), Empresa(), GetDataFechamento().GetAnoMes(), false))
                GeraEvtReabertura();
        },
        existia_ ? taAlteracao : taInclusao, linhas, "O cálculo não foi gravado: ");
    // What the engine held is now stored and is released, so that the reload below shows the
    // calculation as read from the database.
    SaiDoCalculo();
    aberto_ = false;
    AposGravar();
    OnLoadOrExecuteCalculo();
    MostraStatus("Cálculo gravado.");
}

TDateTime_VEK TfrPadraoCalc_Individual::GetDataFechamento() const { return TReferencia_VEK(Referencia()).GetPriDiaToDate(); }

void TfrPadraoCalc_Individual::GeraEvtReabertura() { ReabrePeriodo(GetDataFechamento()); }

void TfrPadraoCalc_Individual::ReabrePeriodo(const TDateTime_VEK& data) {
    // a branch's periodic events are declared by its head office: the reopening is the head office's
    const DbRows matriz = Transacao().Query("select BDCODMATRIZ from TEMPRESAS E where E.BDCODEMP = ?", {Empresa()});
    // Without a row, or with a null, zero or negative head office code, the company on the screen
    // declares the event itself.
    const int empresaEvento = !matriz.rows.empty() && !matriz.rows.front()[0].IsNull() && matriz.rows.front()[0].AsInt32() > 0
                                  ? matriz.rows.front()[0].AsInt32()
                                  : Empresa();
    TevtReabreEvPerZorel reabertura(Db(), this);
    // Joins the transaction of the save in progress, so this method works only inside EmTransacao.
    reabertura.SetTransacao(Transacao());
    reabertura.SetCodigoEmpresa(empresaEvento);
    reabertura.FReferencia = data.GetAnoMes();
    reabertura.FApuracaoAnual = false;
    reabertura.SetForcarInclusao(true);
    reabertura.SetInconsistencia(*InconsistenciasCalc);
    reabertura.Execute();
    // its audit entry lands with it
    FLogEvent->InicializaVariaveis(true);
    FLogEvent->SetTipoAcao(4);
    // The entry is filed under the company on the screen even when the event goes to the head
    // office; the last text line then ends in "(Matriz)".
    FLogEvent->SetDadosPrincipais("BDCODEMP", Empresa());
    FLogEvent->SetDadosPrincipais("BDCODCOL", Colaborador());
    FLogEvent->AddAcao({"Evento gerado pela alteração da folha na referência fechada.(Cálculo individual - " +
                            GetDescricaoTipoFolha() + ")",
                        "Apuração: Mensal", "Referência: " + TReferencia_VEK(data.GetAnoMes()).GetParseToStr(FmtMonthYear),
                        empresaEvento == Empresa() ? "S-1298 Reabertura dos eventos periódicos"
                                                   : "S-1298 Reabertura dos eventos periódicos(Matriz)"});
    const SqlCommand comando = FLogEvent->ComandoLogger();
    Transacao().Execute(comando.sql, comando.params);
    FLogEvent->ClearAcao();
}

// Goes through the same steps as a person: focusing the grid loads or calculates, and the OK
// button stores. True means that a stored calculation exists with nothing pending or out of date.
bool TfrPadraoCalc_Individual::ExecutaSemTela() {
    if (!sgVerbas->CanFocus()) {
        MessageDlgVEK(this, "A grade de verbas não pode ser acessada: o cálculo não foi feito.", TMsgDlgType::mtError,
                      {TMsgDlgBtn::mbOK});
        return false;
    }
    // Focusing the grid raises sgVerbasEnter, with all its checks and the opening.
    sgVerbas->UserFocus();
    // a check that kept the grid closed told why
    if (!aberto_) return false;
    // a stored calculation whose inputs were typed anew is saved anew
    if (!TemCalculoPendente() && !Desatualizado()) return existia_;
    if (!spOK->Enabled()) {
        MessageDlgVEK(this,
                      "O cálculo não pode ser gravado nesta tela: " + Host().Usuario().nome +
                          " não tem permissão ou o cálculo está bloqueado.",
                      TMsgDlgType::mtError, {TMsgDlgBtn::mbOK});
        return false;
    }
    spOK->UserClick();
    // spOKClick returns nothing, so success is read from the state it leaves: after a save the
    // reload has set existia_, while a refusal leaves the result pending or out of date.
    return !TemCalculoPendente() && !Desatualizado() && existia_;
}

void TfrPadraoCalc_Individual::spExcluirClick(TObject*) {
    if (!spExcluir->Enabled() || !aberto_ || !existia_) return;
    // "No" is the default answer, so pressing Enter by habit does not delete.
    if (DlgConfSimNao(this, "Confirma a exclusão do cálculo gravado?", TMsgDlgBtn::mbNo) != mrYes) return;
    if (!PodeExcluir()) return;
    std::vector<std::string> linhas;
    SetDadosLogExclui(linhas);
    EmTransacao([&] { ExcluiFolha(); }, taExclusao, linhas, "O cálculo não foi excluído: ");
    // Reached only after the commit: if the deletion fails, EmTransacao throws and the calculation
    // stays on the screen.
    AposExcluir();
    FechaCalculo();
    existia_ = false;
    // Lowered so that VerbasDoCalculo no longer hands out the verbas of the deleted calculation.
    FCarregou = false;
    sgVerbas->Limpa();
    LimpaOutrasInformacoes();
    ZeraBases();
    // Leaves the grid, so that entering it again opens a new calculation.
    if (edCODCOL->CanFocus()) edCODCOL->SetFocus();
    MostraStatus("Cálculo excluído.");
}

void TfrPadraoCalc_Individual::spPlanilhaLancamentoClick(TObject*) {
    if (spPlanilhaLancamento->Enabled()) CarregaPlanilhaLancamentos();
}

void TfrPadraoCalc_Individual::CarregaPlanilhaLancamentos() {
    TListaObj lista;
    lista.Add(edCODEMP);
    lista.Add(edCODCOL);
    // the worksheet of a kind keyed by a day opens on that day
    const bool porDia = edREFFN->Tipo() == TTipoData::tdData;
    // A kind keyed by month passes the first day of that month: 202403 opens the worksheet on 1
    // March 2024.
    lista.Add(std::make_shared<TDateTime_Padrao_VEK>(porDia ? edREFFN->GetData()
                                                            : TReferencia_VEK(Referencia()).GetPriDiaToDate()));
    // What the worksheet entered changes the month: the calculation is made again when it closes.
    TWeakRef<TStringGrid_Calculo> grade(sgVerbas);
    TPackages_Padrao_VEK::CarregaFormParamsObj(GetFormPlanilha(), this, lista, nullptr, [grade](TForm&) {
        if (TStringGrid_Calculo* g = grade.Get()) g->ExecuteCtrlF5();
    });
}

void TfrPadraoCalc_Individual::spConsultaClick(TObject*) {
    if (spConsulta->Visible()) ClickConsulta();
}

void TfrPadraoCalc_Individual::ClickConsulta() {
    const std::string consulta = GetConsultaCalculosFormName();
    if (!consulta.empty()) AbreComChave(consulta.c_str());
}

// Makes a panel open the consult of its tax base on a click. When that form is not available the
// click is removed, together with the part of the hint after the bar.
void TfrPadraoCalc_Individual::LigaConsultaBases(TControl& painel, int tipoBase) {
    if (TPackages_Padrao_VEK::Disponivel(GetConsultaBasesFormName(), *this)) {
        painel.OnClick = [this, tipoBase](TObject*) { pChamaBaseImpostos(tipoBase); };
        return;
    }
    painel.OnClick = nullptr;
    const std::string& hint = painel.Hint();
    // "Base|Clique para abrir" becomes "Base"; a hint without a bar is kept whole, because find
    // then returns npos. The new string is complete before SetHint replaces the text that hint
    // refers to.
    painel.SetHint(std::string(Trim(std::string_view(hint).substr(0, hint.find('|')))));
}

void TfrPadraoCalc_Individual::SetListaObjBases(TListaObj& lista) {
    lista.Add(edCODEMP);
    lista.Add(edCODCOL);
    lista.Add(edREFFN);
    lista.Add(sgVerbas);
}

// tipoBaseConsulta_ is set only while the consult is being opened, so code called on the way can
// read which base was clicked. It is reset on both ways out, so a later opening does not inherit
// it.
void TfrPadraoCalc_Individual::pChamaBaseImpostos(int tipoBase) {
    tipoBaseConsulta_ = tipoBase;
    try {
        AbreConsultaBases();
    } catch (...) {
        tipoBaseConsulta_ = 0;
        throw;
    }
    tipoBaseConsulta_ = 0;
}

void TfrPadraoCalc_Individual::AbreConsultaBases() {
    const std::string consulta = GetConsultaBasesFormName();
    if (consulta.empty() || !aberto_) return;
    TListaObj lista;
    SetListaObjBases(lista);
    TPackages_Padrao_VEK::CarregaFormParamsObj(consulta, this, lista);
}

void TfrPadraoCalc_Individual::FormKeyDown(uint16_t& key, TShiftState shift) {
    TfrSimples_VEK::FormKeyDown(key, shift);
    // The base class has already handled the key, so no shortcut runs on top of it.
    if (key == 0) return;
    for (const auto& b : kBotoes) {
        if (b.tecla == 0 || key != b.tecla || !(shift == b.shift)) continue;
        // F9 in a code edit is the edit's own consult; F5 in the grid is the grid's.
        if (key == VK_F9 && dynamic_cast<TEdit*>(FocusedControl()) != nullptr) return;
        // The click is sent whatever the button's state; the handlers of the buttons with a
        // shortcut test Enabled or Visible themselves, so an action switched off does not run.
        key = 0;
        (this->*b.botao)->Click();
        return;
    }
}

void TfrPadraoCalc_Individual::PoeAbaixoDosCampos(std::initializer_list<TControl*> abaixo) {
    // With an empty argument the grid, the tabs and the status bar are moved, in this order.
    const std::initializer_list<TControl*> grade{sgVerbas, pcCalculo, sbStatus};
    for (TControl* c : abaixo.size() > 0 ? abaixo : grade) {
        // Taking a control off the form and putting it back places it last among the form's
        // children, after fields added later. The order of the list thus becomes their order on
        // the form.
        c->SetParent(nullptr);
        c->SetParent(this);
    }
}

}  // namespace pm
