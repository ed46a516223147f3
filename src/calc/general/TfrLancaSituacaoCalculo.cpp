/*
 * Edits one leave situation of an employee from the calculation screen: it loads it, keeps its
 * dates and day counts consistent, and saves or deletes it. SetListaObj receives the screen's
 * edits and grid, creates the managers and loads the situation of the reference. Mostra moves a
 * TDadosSituacao to the controls and Dados reads it back; the exit handlers pass that record
 * through TManutencaoSituacao and write the results to the fields. GuardaCarregada must follow a
 * load, because Confirma compares the typed data with what was stored. Saving and deleting are
 * done by TGravaAfastamento, after which the grid's Ctrl+F5 action is run.
 */
#include "calc/general/TfrLancaSituacaoCalculo.h"

#include <algorithm>
#include <exception>
#include <utility>

#include "calc/general/TGravaAfastamento.h"
#include "platform/core/Error.h"
#include "platform/core/Texts.h"
#include "platform/db/DbContext.h"
#include "platform/screens/paycontrols/TStringGrid_Calculo.h"
#include "platform/staff/events/TKPX_BASE_TPREPSIT_DIAMGR.h"
#include "platform/staff/events/TKPX_EMP_TINTERMITENTEMGR.h"
#include "platform/staff/events/TManutencaoSituacao.h"
#include "platform/staff/events/TPrepSitMGR.h"
#include "platform/staff/events/TSitColMGR.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Events.h"
#include "platform/ui/TCheckBox.h"
#include "platform/ui/TComboBox.h"
#include "platform/ui/TEdit_Date_Padrao_VEK.h"
#include "platform/ui/TEdit_Numerico_Padrao_VEK.h"
#include "platform/ui/TGroupBox.h"
#include "platform/ui/TLabel.h"
#include "platform/ui/TPageControl.h"
#include "platform/ui/TPanel.h"
#include "platform/ui/TSpeedButton.h"
#include "platform/ui/TStringGrid.h"
#include "platform/ui/TTabSheet.h"
#include "platform/ui/TToolBar.h"
#include "platform/vekcontrols/TControleUsuario.h"
#include "platform/vekcontrols/TEdit_Codigo_Search_VEK.h"
#include "platform/vekcontrols/TInconsistencias_VEK.h"
#include "platform/vekcontrols/TPackages_Padrao_VEK.h"
#include "platform/vekcontrols2/TevtAfastTempZorel.h"
#include "platform/veklink/THostContext.h"

namespace pm {
namespace {

// The list holds, in this order, the company edit, the employee edit, the reference date and the
// calculation grid.
constexpr int kObjetos = 4;
constexpr const char* kErroLista = "Erro na lista de objetos";
constexpr const char* kConsulta = "TfrConsultaSituacoesFolha";
constexpr const char* kSituacaoComIntermitentes =
    "Não foi possível excluir o lançamento de situação, pois o mesmo já possui cálculos de intermitentes gravados.";
// eSocial leave reasons: 21 unpaid leave (the observation is required), 24 union office (the
// union is), 1 and 3 the accident and the illness the government takes as one leave.
constexpr int kMotivoObservacao = 21, kMotivoSindical = 24, kMotivoAcidente = 1, kMotivoDoenca = 3;
// Groups of the kinds: 1 illness, 8 work accident; they take a disease (CID) and the Covid-19 mark.
constexpr int kGrupoDoenca = 1, kGrupoAcidente = 8;
// Lei 13.982/2020 let the first 15 days of a Covid-19 leave be deducted from this day on.
const TDateTime_VEK kInicioCovid = TDateTime_VEK::FromYmd(2020, 3, 19);
// The position in the list is the stored accident type, so the order must follow the numbers in
// the texts.
const char* const kTiposAcidente[] = {"0 - Não informado", "1 - Atropelamento", "2 - Colisão", "3 - Outros"};
// The blank first item keeps the positions equal to the stored codes 1 to 3; code 0 means that
// nothing was informed.
const char* const kOnusRemuneracao[] = {
    "", "1 – Apenas do empregador", "2 - Apenas do Sindicato",
    "3 - Parte do Empregador, sendo a diferença e/ou complementação salarial paga pelo Sindicato"};
// The earlier leaves of the same reason, by the columns of the situation they show.
struct TColunaDecorrente {
    const char* campo;
    const char* titulo;
};
// The order must match the texts built row by row in MostraDecorrencias, which fills the cells by
// position.
constexpr TColunaDecorrente kColunasDecorrente[] = {
    {"BDDATAINIATESTAUXDEC", "Data inicial do atestado"},
    {"BDDIASATESTAUXDEC", "Dias atestado"},
    {"BDDATAFIMATESTAUXDEC", "Data final do atestado"},
    {"BDCODSITAUXDEC", "Situação"},
    {"BDDESCSITAUXDEC", "Descrição"},
    {"BDCODDOEDEC", "Código CID"},
    {"BDDATAINIAFASTAUXDEC", "Data inicial afastamento"},
    {"BDDIASAFASTAUXDEC", "Dias afastamentos"},
};
// Starts on Sunday because MostraDiaSemana takes the day number less one as the index.
const char* const kDiasDaSemana[] = {"Domingo", "Segunda-feira", "Terça-feira", "Quarta-feira",
                                     "Quinta-feira", "Sexta-feira", "Sábado"};

// Blank and invalid dates both become an empty date, so the callers have a single case to test.
TDateTime_VEK DataInformada(const TEdit_Date_Padrao_VEK& e) { return e.ValidaData() && !e.IsEmpty() ? e.GetData() : TDateTime_VEK(); }
int Numero(const TEdit_Numerico_Padrao_VEK& e) { return static_cast<int>(e.GetValor().IntegerPart()); }
// Zero is shown as a blank field, which edDIASSITExit then treats as days not informed.
void Numero(TEdit_Numerico_Padrao_VEK& e, int valor) {
    if (valor == 0)
        e.SetText("");
    else
        e.SetValor(Currency::FromInteger(valor));
}
// Codes of zero or less are shown blank as well.
void Codigo(TEdit_Codigo_Padrao& e, int valor) { e.SetText(valor > 0 ? std::to_string(valor) : std::string()); }
// A leave left upwards (Esc, Shift+Tab, the up arrow) or refused keeps its checks for later.
bool SaidaNormal(const TEdit& e) { return !e.GetExitAcima() && !e.Inconsistente(); }

}  // namespace

TfrLancaSituacaoCalculo::TfrLancaSituacaoCalculo(TComponent* owner) : TfrDadosComplementaresPadrao(owner) {
    SetCaption("Afastamento");
    CriaBotoes();
    CriaCamposSituacao();
    // The page control has to exist before the three calls below, which create their tabs inside
    // it.
    pcInformacoes = Add<TPageControl>("pcInformacoes");
    CriaInformacoesComplementares();
    CriaAtestadoEAfastamento();
    CriaDecorrencias();
    pcInformacoes->SetActivePage(tsComplementares);
    Inconsistencias = Create<TInconsistencias_VEK>(this);
    Inconsistencias->SetCaption("Afastamento");
    // Comes after all the fields are created: the handlers wired here copy the control pointers at
    // that moment, and a control created later would be captured unset.
    LigaEventos();
}

TLabel* TfrLancaSituacaoCalculo::Rotulo(const char* nome, const char* caption, TWinControl* pai) {
    TLabel* l = Add<TLabel>(nome, pai);
    l->SetCaption(caption);
    return l;
}

TEdit_Date_Padrao_VEK* TfrLancaSituacaoCalculo::CampoData(const char* label, const char* nome, const char* caption,
                                                         TWinControl* pai) {
    Rotulo(label, caption, pai);
    auto* e = Add<TEdit_Date_Padrao_VEK>(nome, pai);
    // The dates made here are optional; edDATAINISEFIP is created without this helper and does not
    // get this setting.
    e->SetAceitaVazio(true);
    return e;
}

TEdit_Numerico_Padrao_VEK* TfrLancaSituacaoCalculo::CampoNumero(const char* label, const char* nome, const char* caption,
                                                               int digitos, TWinControl* pai) {
    Rotulo(label, caption, pai);
    auto* e = Add<TEdit_Numerico_Padrao_VEK>(nome, pai);
    e->SetDigitos(digitos);
    e->SetDecimais(0);
    return e;
}

// Creates a code field with its search table, key column and description column. The label is
// returned with the edit because some callers keep it, as the union's does to mark it as required.
std::pair<TLabel*, TEdit_Codigo_Search_VEK*> TfrLancaSituacaoCalculo::CampoCodigo(const char* label, const char* nome,
                                                                                 const char* caption, int digitos,
                                                                                 const char* tabela, const char* coluna,
                                                                                 const char* descricao, TWinControl* pai) {
    TLabel* l = Rotulo(label, caption, pai);
    auto* e = Add<TEdit_Codigo_Search_VEK>(nome, pai);
    e->SetMaxLength(digitos);
    e->SetPesquisa(tabela, coluna, descricao);
    e->SetAceitaVazio(true);
    return {l, e};
}

void TfrLancaSituacaoCalculo::CriaBotoes() {
    // Confirming waits for a loaded situation, for a start date that yields the situation's start,
    // or for the person reaching the days field.
    spConfirmar->SetEnabled(false);
    spExcluir = Add<TSpeedButton>("spExcluir", tbPadrao);
    spExcluir->SetCaption("Excluir");
    spExcluir->SetHint("Exclui afastamento");
    spExcluir->SetEnabled(false);
    spConsulta = Add<TSpeedButton>("spConsulta", tbPadrao);
    spConsulta->SetCaption("Consulta");
    spConsulta->SetHint("Consulta afastamentos");
    spConsulta->SetEnabled(false);
}

void TfrLancaSituacaoCalculo::CriaCamposSituacao() {
    auto situacao = CampoCodigo("lbCODSITAUX", "edCODSITAUX", "Código de situação:", 3, "KPX_BASE_TPREPSIT", "BDCODSIT",
                                "BDDESCSIT");
    lbCODSITAUX = situacao.first;
    // an empty code is told at the confirm: the person may move through the dialog before typing it
    edCODSITAUX = situacao.second;
    pnCODSITAUX = Add<TPanel>("pnCODSITAUX");
    // the code the situation is stored under, kept by the entry
    edCODSIT = Add<TEdit_Codigo_Padrao>("edCODSIT");
    edCODSIT->SetMaxLength(3);
    // Hidden copy of the typed code: edCODSITAUXExit and Mostra fill it, and Dados, Motivo and
    // CodSuspensao read it rather than the visible field.
    edCODSIT->SetVisible(false);
    Rotulo("lbDATAINISEFIP", "* Data inicial:");
    edDATAINISEFIP = Add<TEdit_Date_Padrao_VEK>("edDATAINISEFIP");
    lbDiaSemana = Add<TLabel>("lbDiaSemana");
    edDATAINISIT = CampoData("lbDATAINISIT", "edDATAINISIT", "Início da situação:");
    // Not typed by the person: it is calculated by TManutencaoSituacao from the start date, the
    // code and the mark of an arising leave.
    edDATAINISIT->SetEnabled(false);
    edDATAFIMSIT = CampoData("lbDATAFIMSIT", "edDATAFIMSIT", "Data final do afastamento:");
    edDIASSIT = CampoNumero("lbDIASSIT", "edDIASSIT", "Dias :", 5);
    edDiasDocumento = CampoNumero("lbDiasDocumento", "edDiasDocumento", "Dias atestado/afastamento documento:", 5);
    edCODDOE = CampoCodigo("lbCODDOE", "edCODDOE", "Código CID:", 5, "KPX_BASE_TDOENCAS", "BDCODDOE", "BDDESCDOE").second;
    // Opened for kinds of the illness and work accident groups; while it is off, Dados reports no
    // disease.
    edCODDOE->SetEnabled(false);
    pnCODDOE = Add<TPanel>("pnCODDOE");
    pnCODTCID = Add<TPanel>("pnCODTCID");
    ckAfastDecorrente = Add<TCheckBox>("ckAfastDecorrente");
    ckAfastDecorrente->SetCaption("Afastamento decorrente do mesmo motivo anterior");
}

void TfrLancaSituacaoCalculo::CriaInformacoesComplementares() {
    tsComplementares = Add<TTabSheet>("tsComplementares", pcInformacoes);
    tsComplementares->SetCaption("Informações complementares");
    lbTIPOACID = Rotulo("lbTIPOACID", "Tipo acidente trânsito:", tsComplementares);
    cbTIPOACID = Add<TComboBox>("cbTIPOACID", tsComplementares);
    for (const char* item : kTiposAcidente) cbTIPOACID->Items().Add(item);
    cbTIPOACID->SetEnabled(false);
    lbTIPOACID->SetEnabled(false);
    // The label is kept in a member because pHabilitaCamposObrigatorios rewrites its caption
    // according to the eSocial reason.
    lbOBSERVACAO = Rotulo("lbOBSERVACAO", "Observação:", tsComplementares);
    edOBSERVACAO = Add<TEdit>("edOBSERVACAO", tsComplementares);
    edOBSERVACAO->SetMaxLength(255);
    edCODMED = CampoCodigo("lbCODMED", "edCODMED", "Médico/dentista emitente:", 4, "KPX_BASE_TMEDICOS", "BDCODMED",
                           "BDNOMMED", tsComplementares)
                   .second;
    auto sindicato = CampoCodigo("lbCODSINTRAB", "edCODSINTRAB", "Sindicato:", 6, "KPX_BASE_TSINDTRAB", "BDCODSINTRAB",
                                 "BDDESCSINTRAB", tsComplementares);
    lbCODSINTRAB = sindicato.first;
    edCODSINTRAB = sindicato.second;
    Rotulo("lbINFONUSREMUN", "Ônus da remuneração:", tsComplementares);
    cbINFONUSREMUN = Add<TComboBox>("cbINFONUSREMUN", tsComplementares);
    for (const char* item : kOnusRemuneracao) cbINFONUSREMUN->Items().Add(item);
    edDATAPARTOSIT = CampoData("lbDATAPARTOSIT", "edDATAPARTOSIT", "Data do parto:", tsComplementares);
    edDATAESTAB = CampoData("lbDATAESTAB", "edDATAESTAB", "Estabilidade até:", tsComplementares);
    // Display only, yet Dados reads it back so that a stored stability date stays in the record
    // being saved.
    edDATAESTAB->SetEnabled(false);
}

// The certificate and the INSS leave in tabs of their own: the entry fits a small notebook's screen.
void TfrLancaSituacaoCalculo::CriaAtestadoEAfastamento() {
    tsAtestado = Add<TTabSheet>("tsAtestado", pcInformacoes);
    tsAtestado->SetCaption("Atestado (empresa)");
    gbAtestado = Add<TGroupBox>("gbAtestado", tsAtestado);
    gbAtestado->SetCaption("Atestado (empresa)");
    edDataIniAtestadoAux = CampoData("lbDataIniAtestadoAux", "edDataIniAtestadoAux", "Data inicial:", gbAtestado);
    edDataFimAtestadoAux = CampoData("lbDataFimAtestadoAux", "edDataFimAtestadoAux", "Data final:", gbAtestado);
    edDiasAtestadoAux = CampoNumero("lbDiasAtestadoAux", "edDiasAtestadoAux", "Dias atestado:", 5, gbAtestado);
    ckCOVID19 = Add<TCheckBox>("ckCOVID19", gbAtestado);
    ckCOVID19->SetCaption("Covid-19");
    // Opened when both the kind and the start date allow the mark, as tested in Mostra and
    // edDATAINISEFIPExit.
    ckCOVID19->SetEnabled(false);
    tsAfastamento = Add<TTabSheet>("tsAfastamento", pcInformacoes);
    tsAfastamento->SetCaption("Afastamento");
    gbAfastamento = Add<TGroupBox>("gbAfastamento", tsAfastamento);
    gbAfastamento->SetCaption("Afastamento");
    edDATAINIAFASTAUX = CampoData("lbDATAINIAFASTAUX", "edDATAINIAFASTAUX", "Data inicial:", gbAfastamento);
    edDATAFIMAFASTAUX = CampoData("lbDATAFIMAFASTAUX", "edDATAFIMAFASTAUX", "Data final:", gbAfastamento);
    edDIASAFASTAUX = CampoNumero("lbDIASAFASTAUX", "edDIASAFASTAUX", "Dias afastamento:", 5, gbAfastamento);
    edDATAPERICIASIT = CampoData("lbDATAPERICIASIT", "edDATAPERICIASIT", "Data da perícia:", gbAfastamento);
    Rotulo("lbNBENEFICIOSIT", "Número do benefício:", gbAfastamento);
    edNBENEFICIOSIT = Add<TEdit>("edNBENEFICIOSIT", gbAfastamento);
    edNBENEFICIOSIT->SetMaxLength(20);
    ckBenefDeferido = Add<TCheckBox>("ckBenefDeferido", gbAfastamento);
    ckBenefDeferido->SetCaption("Benefício deferido");
}

void TfrLancaSituacaoCalculo::CriaDecorrencias() {
    tsDecorrente = Add<TTabSheet>("tsDecorrente", pcInformacoes);
    tsDecorrente->SetCaption("Afastamento decorrente do mesmo motivo");
    grAfastDecorrente = Add<TStringGrid>("grAfastDecorrente", tsDecorrente);
    grAfastDecorrente->SetColCount(static_cast<int>(std::size(kColunasDecorrente)));
    // Row 0 holds the titles; MostraDecorrencias sets the number of rows again for the leaves
    // found.
    grAfastDecorrente->SetRowCount(1);
    for (int c = 0; c < static_cast<int>(std::size(kColunasDecorrente)); ++c)
        grAfastDecorrente->SetCells(c, 0, kColunasDecorrente[c].titulo);
}

void TfrLancaSituacaoCalculo::LigaEventos() {
    edCODSITAUX->OnExit = Method(this, &TfrLancaSituacaoCalculo::edCODSITAUXExit);
    edDATAINISEFIP->OnExit = Method(this, &TfrLancaSituacaoCalculo::edDATAINISEFIPExit);
    edDATAFIMSIT->OnExit = Method(this, &TfrLancaSituacaoCalculo::edDATAFIMSITExit);
    edDIASSIT->OnExit = Method(this, &TfrLancaSituacaoCalculo::edDIASSITExit);
    edDIASSIT->OnEnter = Method(this, &TfrLancaSituacaoCalculo::edDIASSITEnter);
    edCODDOE->OnExit = Method(this, &TfrLancaSituacaoCalculo::edCODDOEExit);
    ckAfastDecorrente->OnClick = Method(this, &TfrLancaSituacaoCalculo::ckAfastDecorrenteClick);
    ckCOVID19->OnClick = Method(this, &TfrLancaSituacaoCalculo::ckCOVID19Click);
    edOBSERVACAO->OnExit = Method(this, &TfrLancaSituacaoCalculo::edOBSERVACAOExit);
    spExcluir->OnClick = Method(this, &TfrLancaSituacaoCalculo::spExcluirClick);
    spConsulta->OnClick = Method(this, &TfrLancaSituacaoCalculo::spConsultaClick);
    // the certificate's and the INSS leave's days follow their dates, and the reverse
    const auto periodo = [this](TEdit_Date_Padrao_VEK* ini, TEdit_Date_Padrao_VEK* fim, TEdit_Numerico_Padrao_VEK* dias,
                                bool pelosDias) {
        // The handler outlives this method, so it holds the three edits by value. It reads start,
        // end and days, lets Periodo adjust the end or the days according to pelosDias, and writes
        // both back.
        return [=, this](TObject*) {
            TDateTime_VEK f = DataInformada(*fim);
            int d = Numero(*dias);
            TManutencaoSituacao::Periodo(DataInformada(*ini), f, d, pelosDias);
            fim->SetData(f);
            Numero(*dias, d);
        };
    };
    // On leaving the end date the flag is false and the days are worked out; on leaving the days
    // it is true and the end is worked out.
    edDataFimAtestadoAux->OnExit = periodo(edDataIniAtestadoAux, edDataFimAtestadoAux, edDiasAtestadoAux, false);
    edDiasAtestadoAux->OnExit = periodo(edDataIniAtestadoAux, edDataFimAtestadoAux, edDiasAtestadoAux, true);
    edDATAFIMAFASTAUX->OnExit = periodo(edDATAINIAFASTAUX, edDATAFIMAFASTAUX, edDIASAFASTAUX, false);
    edDIASAFASTAUX->OnExit = periodo(edDATAINIAFASTAUX, edDATAFIMAFASTAUX, edDIASAFASTAUX, true);
    // The second argument lists the fields that may still have to be filled; an empty list means
    // that the field confirms regardless of the others.
    ConfirmaNoFim(edCODSINTRAB, {});
    ConfirmaNoFim(edCODMED, {edCODSINTRAB, edOBSERVACAO});
    ConfirmaNoFim(edCODDOE, {edCODMED, edCODSINTRAB});
    ConfirmaNoFim(edNBENEFICIOSIT, {edOBSERVACAO, cbTIPOACID, edCODDOE, edCODMED, edCODSINTRAB});
}

// Defined here, where the managers held by smart pointers are complete types and can be destroyed.
TfrLancaSituacaoCalculo::~TfrLancaSituacaoCalculo() = default;

DbContext& TfrLancaSituacaoCalculo::Db() const { return Servico<DbContext>(); }

void TfrLancaSituacaoCalculo::ConfirmaNoFim(TWinControl* edit, std::initializer_list<TWinControl*> seguintes) {
    std::vector<TWinControl*> depois(seguintes);
    edit->OnKeyDown = [this, edit, depois](TObject*, uint16_t& key, TShiftState shift) {
        // Plain Enter or down arrow alone counts as going forward; with Shift, Ctrl or Alt held
        // the key keeps its normal effect.
        if ((key != VK_RETURN && key != VK_DOWN) || !shift.Empty() || edit->LastExit() == TExitKind::ShiftTab) return;
        // Tested when the key is pressed, not when the handler is wired, because the code and the
        // start date switch some of these fields on and off.
        for (TWinControl* c : depois)
            if (c->Enabled()) return;
        // The key is consumed so that it does not also move the focus while the confirm runs.
        key = 0;
        spConfirmar->Click();
    };
}

void TfrLancaSituacaoCalculo::SetListaObj(const TListaObj& lista) {
    TfrDadosComplementaresPadrao::SetListaObj(lista);
    FJaClicouConfirma = false;
    FDono = dynamic_cast<TForm*>(Owner());
    // The calling form stays disabled while this dialog is open; FormClose enables it again.
    if (FDono) FDono->SetEnabled(false);
    try {
        auto* empresa = lista.As<TEdit_Codigo_Padrao>(0);
        FEditColaborador = lista.As<TEdit_Codigo_Padrao>(1);
        auto* competencia = lista.As<TEdit_Date_Padrao_VEK>(2);
        FGridCalculo = lista.As<TStringGrid_Calculo>(3);
        // The objects are used directly from here on, so a list with a missing, extra or wrongly
        // typed item is refused before any manager is created.
        if (lista.Count() != kObjetos || !empresa || !FEditColaborador || !competencia || !FGridCalculo)
            throw Error(kErroLista);
        FCodEmp = empresa->ValorInteger();
        FCodCol = FEditColaborador->ValorInteger();
        // The managers must exist before Mostra, which asks them for the kind, the earlier leaves
        // and the eSocial reason.
        FDadosSituacao = std::make_unique<TManutencaoSituacao>(Db(), FCodEmp, FCodCol);
        FSitColDAO = std::make_unique<TSitColMGR>(Db(), this, false);
        FPrepSit = std::make_unique<TPrepSitMGR>(Db(), this, false);
        FRegrasSit = std::make_unique<TKPX_BASE_TPREPSIT_DIAMGR>(Db(), this, false);
        FESAfastTempZorel = std::make_unique<TevtAfastTempZorel>(Db(), this);
        TDadosSituacao d;
        // When nothing is stored for the reference, the dialog opens for a new situation, with
        // confirming and deleting off.
        const bool carregou = FDadosSituacao->CarregaSituacao(competencia->GetData_AnoMesBD(), d);
        Mostra(d);
        spConfirmar->SetEnabled(carregou);
        spExcluir->SetEnabled(carregou);
        GuardaCarregada();
    } catch (const std::exception&) {
        // Any failure above, including one raised while loading, is reported with this same
        // message and closes the dialog.
        MessageDlgVEK(this, kErroLista, TMsgDlgType::mtError, {TMsgDlgBtn::mbOK});
        Close();
    }
}

// Remembers the end date and the eSocial reason as stored, before the person changes them;
// Confirma hands over the former as the declared end and compares the latter with the new reason.
// With nothing loaded these become an empty date and 0.
void TfrLancaSituacaoCalculo::GuardaCarregada() {
    const auto& carregada = FDadosSituacao->Carregada();
    FDtIniAfast = carregada ? carregada->dataIniSefip : TDateTime_VEK();
    FDtFimAfast = carregada ? carregada->dataFimSit : TDateTime_VEK();
    FMotivoAfastamento = carregada ? Motivo(carregada->codSit, carregada->dataIniSefip) : 0;
    // The cached suspension belongs to the situation shown before and must be looked up again for
    // this one.
    FCodSusp = 0;
}

void TfrLancaSituacaoCalculo::FormShow() {
    TfrDadosComplementaresPadrao::FormShow();
    spConsulta->SetEnabled(true);
}

void TfrLancaSituacaoCalculo::FormClose(TCloseAction& action) {
    TfrDadosComplementaresPadrao::FormClose(action);
    // Undoes the disabling made in SetListaObj; without it the calling form would stay locked.
    if (FDono) FDono->SetEnabled(true);
}

// A close asked away from the situation code brings the person back to it once.
bool TfrLancaSituacaoCalculo::PodeFecharForm() {
    if (!TfrDadosComplementaresPadrao::PodeFecharForm()) return false;
    if (Confirmado() || edCODSIT->Focused() || !edCODSIT->CanFocus()) return true;
    edCODSIT->SetFocus();
    return false;
}

TDadosSituacao TfrLancaSituacaoCalculo::Dados() const {
    TDadosSituacao d;
    d.codSit = edCODSIT->ValorInteger();
    d.dataIniSefip = DataInformada(*edDATAINISEFIP);
    d.dataIniSit = DataInformada(*edDATAINISIT);
    d.dataFimSit = DataInformada(*edDATAFIMSIT);
    d.diasSit = Numero(*edDIASSIT);
    d.diasDocumento = Numero(*edDiasDocumento);
    // A disabled field counts as not informed whatever it still shows; the Covid-19 mark and the
    // accident type below follow the same rule.
    d.codDoe = edCODDOE->Enabled() ? edCODDOE->ValorInteger() : 0;
    d.afastDecorrente = ckAfastDecorrente->Checked();
    d.dataIniAtestado = DataInformada(*edDataIniAtestadoAux);
    d.dataFimAtestado = DataInformada(*edDataFimAtestadoAux);
    d.diasAtestado = Numero(*edDiasAtestadoAux);
    d.covid19 = ckCOVID19->Enabled() && ckCOVID19->Checked();
    d.dataIniAfast = DataInformada(*edDATAINIAFASTAUX);
    d.dataFimAfast = DataInformada(*edDATAFIMAFASTAUX);
    d.diasAfast = Numero(*edDIASAFASTAUX);
    d.dataPericia = DataInformada(*edDATAPERICIASIT);
    d.nBeneficio = std::string(Trim(edNBENEFICIOSIT->Text()));
    d.beneficioDeferido = ckBenefDeferido->Checked();
    // A combo without a selection has index -1, which is stored as 0.
    d.tipoAcid = cbTIPOACID->Enabled() ? std::max(cbTIPOACID->ItemIndex(), 0) : 0;
    d.observacao = std::string(Trim(edOBSERVACAO->Text()));
    d.codMed = edCODMED->ValorInteger();
    d.codSinTrab = edCODSINTRAB->ValorInteger();
    d.infOnusRemun = std::max(cbINFONUSREMUN->ItemIndex(), 0);
    d.dataParto = DataInformada(*edDATAPARTOSIT);
    d.dataEstab = DataInformada(*edDATAESTAB);
    return d;
}

void TfrLancaSituacaoCalculo::Mostra(const TDadosSituacao& d) {
    // The code goes to the visible and to the hidden field, and both it and the start date must be
    // set before the calls at the end, which read them from the controls.
    Codigo(*edCODSITAUX, d.codSit);
    edCODSITAUX->AtualizaDescricao();
    pnCODSITAUX->SetCaption(edCODSITAUX->Descricao());
    Codigo(*edCODSIT, d.codSit);
    edDATAINISEFIP->SetData(d.dataIniSefip);
    edDATAINISIT->SetData(d.dataIniSit);
    edDATAFIMSIT->SetData(d.dataFimSit);
    Numero(*edDIASSIT, d.diasSit);
    Numero(*edDiasDocumento, d.diasDocumento);
    // The kind depends on the start date as well as on the code, and there may be none, as with
    // the blank record shown after a deletion.
    const auto tipo = FDadosSituacao->Tipo(d.codSit, d.dataIniSefip);
    const bool doenca = tipo && (tipo->grupo == kGrupoDoenca || tipo->grupo == kGrupoAcidente);
    edCODDOE->SetEnabled(doenca);
    Codigo(*edCODDOE, d.codDoe);
    edCODDOE->AtualizaDescricao();
    pnCODDOE->SetCaption(edCODDOE->Descricao());
    // a stored leave is shown with its situation's start as stored
    const TNotifyEvent decorrente = std::exchange(ckAfastDecorrente->OnClick, TNotifyEvent());
    ckAfastDecorrente->SetChecked(d.afastDecorrente);
    // Put back so that a click made by the person recalculates the start again.
    ckAfastDecorrente->OnClick = decorrente;
    edDataIniAtestadoAux->SetData(d.dataIniAtestado);
    edDataFimAtestadoAux->SetData(d.dataFimAtestado);
    Numero(*edDiasAtestadoAux, d.diasAtestado);
    // A start on 18/03/2020 leaves the mark off; 19/03/2020 is the first day that opens it.
    ckCOVID19->SetEnabled(doenca && !d.dataIniSefip.IsEmpty() && d.dataIniSefip >= kInicioCovid);
    ckCOVID19->SetChecked(d.covid19);
    edDATAINIAFASTAUX->SetData(d.dataIniAfast);
    edDATAFIMAFASTAUX->SetData(d.dataFimAfast);
    Numero(*edDIASAFASTAUX, d.diasAfast);
    edDATAPERICIASIT->SetData(d.dataPericia);
    edNBENEFICIOSIT->SetText(d.nBeneficio);
    ckBenefDeferido->SetChecked(d.beneficioDeferido);
    const bool acidente = tipo && tipo->grupo == kGrupoAcidente;
    cbTIPOACID->SetEnabled(acidente);
    lbTIPOACID->SetEnabled(acidente);
    // With -1 the combo shows no choice, so a kind that is not an accident does not appear as "0 -
    // Não informado".
    cbTIPOACID->SetItemIndex(acidente ? d.tipoAcid : -1);
    edOBSERVACAO->SetText(d.observacao);
    Codigo(*edCODMED, d.codMed);
    Codigo(*edCODSINTRAB, d.codSinTrab);
    cbINFONUSREMUN->SetItemIndex(d.infOnusRemun > 0 ? d.infOnusRemun : -1);
    edDATAPARTOSIT->SetData(d.dataParto);
    edDATAESTAB->SetData(d.dataEstab);
    // These come last because they work from the values just placed in the fields.
    MostraDiaSemana();
    MostraDecorrencias(d);
    pHabilitaCamposObrigatorios();
}

void TfrLancaSituacaoCalculo::MostraDiaSemana() {
    const TDateTime_VEK inicio = DataInformada(*edDATAINISEFIP);
    // Day 1 is Sunday, at index 0, and day 7 is Saturday, at index 6; an empty start clears the
    // caption instead of indexing.
    lbDiaSemana->SetCaption(inicio.IsEmpty() ? "" : kDiasDaSemana[inicio.GetDiaDaSemana() - 1]);
}

void TfrLancaSituacaoCalculo::MostraDecorrencias(const TDadosSituacao& d) {
    const auto lista = FDadosSituacao->Decorrencias(d);
    // One row for the titles plus one for each leave, so three leaves give four rows and an empty
    // list leaves the titles alone.
    grAfastDecorrente->SetRowCount(1 + static_cast<int>(lista.size()));
    int linha = 1;
    for (const auto& a : lista) {
        const auto data = [](const TDateTime_VEK& v) { return v.IsEmpty() ? std::string() : v.ToString(); };
        // An earlier leave without a certificate date shows the start of its situation in that
        // column.
        const std::string textos[] = {data(a.dataIniAtestado.IsEmpty() ? a.dataIniSefip : a.dataIniAtestado),
                                      std::to_string(a.diasAtestado), data(a.dataFimAtestado), std::to_string(a.codSit),
                                      a.descSit, std::to_string(a.codDoe), data(a.dataIniAfast),
                                      std::to_string(a.diasAfast)};
        for (int c = 0; c < static_cast<int>(std::size(textos)); ++c) grAfastDecorrente->SetCells(c, linha, textos[c]);
        ++linha;
    }
}

int TfrLancaSituacaoCalculo::Motivo(int codSit, const TDateTime_VEK& inicio) const {
    // Without a code or a start no rule can be chosen; 0 matches none of the reasons compared in
    // this dialog.
    return codSit > 0 && !inicio.IsEmpty() ? FRegrasSit->GetMotivoESocial(codSit, inicio) : 0;
}

// Caches the suspension of the current code. Zero means not looked up yet, so a code without
// suspension is asked again on each call. Whoever changes the code must reset FCodSusp, as
// edCODSITAUXExit and GuardaCarregada do.
int TfrLancaSituacaoCalculo::CodSuspensao() {
    if (FCodSusp == 0) FCodSusp = FPrepSit->GetSuspensaoSituacao(edCODSIT->ValorInteger());
    return FCodSusp;
}

bool TfrLancaSituacaoCalculo::ObservacaoObrigatoria() const {
    return Motivo(edCODSIT->ValorInteger(), DataInformada(*edDATAINISEFIP)) == kMotivoObservacao;
}

void TfrLancaSituacaoCalculo::pHabilitaCamposObrigatorios() {
    // The rules manager is created in SetListaObj; before that there is no reason to ask for.
    if (!FRegrasSit) return;
    // This only changes the captions; for the observation, the refusal itself is made in Confirma.
    const int motivo = Motivo(edCODSIT->ValorInteger(), DataInformada(*edDATAINISEFIP));
    lbOBSERVACAO->SetCaption(motivo == kMotivoObservacao ? "* Obeservação:" : "Observação:");
    lbCODSINTRAB->SetCaption(motivo == kMotivoSindical ? "* Sindicato:" : "Sindicato:");
}

void TfrLancaSituacaoCalculo::edCODSITAUXExit(TObject*) {
    // Going back or leaving a refused code changes nothing: the hidden code, and with it the
    // record read by Dados, stays as it was.
    if (!SaidaNormal(*edCODSITAUX)) return;
    pnCODSITAUX->SetCaption(edCODSITAUX->Descricao());
    // Compared before the copy below, while the hidden field still has the previous code.
    if (edCODSIT->ValorInteger() != edCODSITAUX->ValorInteger()) FCodSusp = 0;
    edCODSIT->SetText(edCODSITAUX->Text());
    // Read after the copy, so that the record already carries the new code.
    TDadosSituacao d = Dados();
    const auto tipo = FDadosSituacao->Tipo(d.codSit, d.dataIniSefip);
    const bool doenca = tipo && (tipo->grupo == kGrupoDoenca || tipo->grupo == kGrupoAcidente);
    // The disease and the accident type follow the new kind at once; an illness opens the disease
    // alone, a work accident opens both.
    edCODDOE->SetEnabled(doenca);
    const bool acidente = tipo && tipo->grupo == kGrupoAcidente;
    cbTIPOACID->SetEnabled(acidente);
    lbTIPOACID->SetEnabled(acidente);
    if (!d.dataIniSefip.IsEmpty()) {
        // The situation's start depends on the code, so it is recalculated when a start date is
        // already there.
        FDadosSituacao->DataIniSefipExit(d);
        edDATAINISIT->SetData(d.dataIniSit);
    }
    pHabilitaCamposObrigatorios();
}

void TfrLancaSituacaoCalculo::edDATAINISEFIPExit(TObject*) {
    // A new start date lets leaving the observation confirm once more.
    FJaClicouConfirma = false;
    MostraDiaSemana();
    const TDateTime_VEK inicio = DataInformada(*edDATAINISEFIP);
    // A suspension cannot start before the programme did. The date is cleared and asked again
    // before anything is looked up, and this applies also when the field is left upwards.
    if (CodSuspensao() > 0 && !inicio.IsEmpty() && inicio < TManutencaoSituacao::InicioSuspensao()) {
        DlgWarOk(this, TManutencaoSituacao::kSuspensaoAntesDoPrograma);
        edDATAINISEFIP->SetText("");
        edDATAINISEFIP->SetFocus();
        return;
    }
    if (SaidaNormal(*edDATAINISEFIP) && !inicio.IsEmpty()) {
        // a start typed over another stored situation of the employee edits that one
        TDadosSituacao d = Dados();
        // Leaving the field with the start of the loaded situation skips the search, which would
        // otherwise overwrite the person's unsaved changes with the stored data.
        if (!FDadosSituacao->ExisteSit() || FDadosSituacao->Carregada()->dataIniSefip != inicio) {
            TDadosSituacao gravada;
            // otherwise the situation loaded moves to the new start
            if (FDadosSituacao->CarregaInicio(inicio, gravada)) {
                Mostra(gravada);
                // From here the comparisons made in Confirma refer to the situation just found,
                // not to the one loaded before.
                GuardaCarregada();
                spExcluir->SetEnabled(true);
                // The record read before the search is outdated; the calculation below would
                // otherwise write the old dates over those just shown.
                d = gravada;
            }
        }
        // Calculates the situation's start from the typed date and code, and may adjust the end
        // and the days, so all three are written back.
        FDadosSituacao->DataIniSefipExit(d);
        edDATAINISIT->SetData(d.dataIniSit);
        edDATAFIMSIT->SetData(d.dataFimSit);
        Numero(*edDIASSIT, d.diasSit);
        // Without a calculated start of the situation there is nothing that can be saved yet.
        spConfirmar->SetEnabled(!d.dataIniSit.IsEmpty());
    }
    // a field that is off keeps no value
    for (TEdit_Codigo_Padrao* e : {static_cast<TEdit_Codigo_Padrao*>(edCODDOE), static_cast<TEdit_Codigo_Padrao*>(edCODSINTRAB),
                                   static_cast<TEdit_Codigo_Padrao*>(edCODMED)})
        if (!e->Enabled()) e->SetText("");
    // The kind is looked up again because both the code and the date may have changed through the
    // search above.
    const auto tipo = FDadosSituacao->Tipo(edCODSIT->ValorInteger(), inicio);
    ckCOVID19->SetEnabled(tipo && (tipo->grupo == kGrupoDoenca || tipo->grupo == kGrupoAcidente) && !inicio.IsEmpty() &&
                          inicio >= kInicioCovid);
    pHabilitaCamposObrigatorios();
}

// Reaching the days is enough to allow confirming; Confirma still runs the full checks before
// saving.
void TfrLancaSituacaoCalculo::edDIASSITEnter(TObject*) { spConfirmar->SetEnabled(true); }

void TfrLancaSituacaoCalculo::edDIASSITExit(TObject*) {
    TDadosSituacao d = Dados();
    // Blank days leave the end date as it is, rather than calculating it from zero.
    if (!edDIASSIT->IsEmpty() && SaidaNormal(*edDIASSIT)) {
        FDadosSituacao->DiasSitExit(d);
        edDATAFIMSIT->SetData(d.dataFimSit);
    }
    // Applies to a new suspension alone: one already stored may be shorter, and zero days counts
    // as not informed.
    if (CodSuspensao() > 0 && !FDadosSituacao->ExisteSit() && d.diasSit > 0 &&
        d.diasSit < TManutencaoSituacao::kDiasMinimosSuspensao) {
        DlgWarOk(this, TManutencaoSituacao::kSuspensaoCurta);
        edDIASSIT->SetFocus();
    }
}

void TfrLancaSituacaoCalculo::edDATAFIMSITExit(TObject*) {
    TDadosSituacao d = Dados();
    // The reverse of edDIASSITExit: here the end date rules and the days follow, including when
    // the end was emptied.
    FDadosSituacao->DataFimSitExit(d);
    Numero(*edDIASSIT, d.diasSit);
}

void TfrLancaSituacaoCalculo::edCODDOEExit(TObject*) {
    if (edDATAFIMSIT->GetExitAcima()) return;
    pnCODDOE->SetCaption(edCODDOE->Descricao());
    // The earlier leaves are searched by the data on screen, so the grid is rebuilt with the
    // disease just typed.
    MostraDecorrencias(Dados());
    // another disease, other earlier leaves to continue
    if (ckAfastDecorrente->Checked()) ckAfastDecorrenteClick(ckAfastDecorrente);
}

// A leave arising from the earlier ones of its disease starts its situation after what they left
// of the employer's days (Decreto 3.048/1999 art. 75 §§ 3 to 5); no longer arising, after all of them.
void TfrLancaSituacaoCalculo::ckAfastDecorrenteClick(TObject*) {
    // Runs on ticking and on unticking; the record already has the new state of the box, and only
    // the situation's start is written back.
    TDadosSituacao d = Dados();
    FDadosSituacao->AfastDecorrenteChange(d);
    edDATAINISIT->SetData(d.dataIniSit);
}

void TfrLancaSituacaoCalculo::ckCOVID19Click(TObject*) {
    // A notice given on ticking; it does not undo the mark.
    if (!ckCOVID19->Checked()) return;
    DlgInfOk(this,
             "Considerando o disposto no art. 6 º da ^Lei nº 13.982 de 02 de abril de 2020, encerrou-se no período de "
             "apuração 06/2020 o direito de dedução do custo salarial referente aos primeiros 15 dias de afastamento do "
             "trabalhador acometido com o ^Covid-19.");
}

void TfrLancaSituacaoCalculo::edOBSERVACAOExit(TObject*) {
    // Leaving the observation confirms a single time. If that confirm is refused and the focus
    // returns here, leaving again does not repeat it, and the person uses the button.
    if (FJaClicouConfirma || edOBSERVACAO->GetExitAcima()) return;
    // Set before the click because a message opened during the confirm can take the focus away and
    // fire this exit again.
    FJaClicouConfirma = true;
    spConfirmar->Click();
}

// Unattended runs are bound by the rights of their user as a person is; the rights are asked before
// anything else, the revenue question included.
bool TfrLancaSituacaoCalculo::Confirma() {
    FJaClicouConfirma = true;
    if (ObservacaoObrigatoria() && Trim(edOBSERVACAO->Text()).empty()) {
        DlgWarOk(this, "Observação não informada.");
        // The tab has to be the active one first, otherwise the observation inside it could not
        // receive the focus.
        pcInformacoes->SetActivePage(tsComplementares);
        if (edOBSERVACAO->CanFocus()) edOBSERVACAO->SetFocus();
        return false;
    }
    const TPermissoes permissoes = TControleUsuario::getPermissoes(*this, kDireito, FCodEmp);
    // Either right is enough to go on; the right to insert is used again below for the suspension.
    if (!permissoes.Inclui() && !permissoes.Altera()) {
        DlgInfOk(this, "^" + Host().Usuario().nome + ", você não tem permissão para alterar ou inserir registro nessa tela.");
        return false;
    }
    const TDadosSituacao d = Dados();
    // The list is shared by all attempts, so errors of an earlier one are removed first.
    Inconsistencias->Clear();
    // All the errors are collected and shown together, and nothing is saved while there is one.
    for (std::string& erro : FDadosSituacao->EstaTudoOk(d, CodSuspensao())) Inconsistencias->Add_Erro(std::move(erro));
    if (Inconsistencias->Count() > 0) {
        Inconsistencias->Execute();
        return false;
    }
    // Reset so that the answer given in an earlier attempt does not pass to a situation without
    // suspension.
    FVerbasSimSusp = false;
    if (CodSuspensao() > 0)
        FVerbasSimSusp = DlgConfSimNao(this, "O faturamento da empresa é superior a 4.8 milhões?") == mrYes;
    const int motivo = Motivo(d.codSit, d.dataIniSefip);
    TGravaAfastamento::TPedido pedido;
    pedido.dados = d;
    // Requested for a suspension when the user may insert; someone who may only alter saves the
    // situation without this request.
    pedido.verbaSuspensao = permissoes.Inclui() && CodSuspensao() > 0;
    pedido.habilitaVerbaSuspensao = FVerbasSimSusp;
    // The end date as it was loaded, not the one typed, so the saving step receives both.
    pedido.fimDeclarado = FDtFimAfast;
    // True for a change between accident and illness in either direction: 1 to 3 or 3 to 1. From 1
    // to 1 it is false, and so it is for a new situation, whose earlier reason is 0.
    pedido.informaRetificacao = (FMotivoAfastamento == kMotivoAcidente && motivo == kMotivoDoenca) ||
                                (FMotivoAfastamento == kMotivoDoenca && motivo == kMotivoAcidente);
    // The inconsistency list, empty at this point, is passed on to gather what the saving has to
    // report.
    TGravaAfastamento::Grava(Db(), this, *FDadosSituacao, *FESAfastTempZorel, *Inconsistencias, FCodEmp, FCodCol, pedido);
    FDtIniAfast = TDateTime_VEK();
    FDtFimAfast = TDateTime_VEK();
    // Shown after the saving and does not change the result: the dialog still counts as confirmed.
    if (Inconsistencias->Count() > 0) Inconsistencias->Execute();
    if (FGridCalculo) FGridCalculo->ExecuteCtrlF5();
    return true;
}

void TfrLancaSituacaoCalculo::spExcluirClick(TObject*) {
    if (!spExcluir->Enabled() || !FDadosSituacao->ExisteSit()) return;
    const TUsuario& usuario = Host().Usuario();
    if (!TControleUsuario::getPermissoes(*this, kDireito, FCodEmp).Exclui()) {
        DlgInfOk(this, "^" + usuario.nome + ", você não tem permissão para excluir registro nessa tela.");
        return;
    }
    // A copy of the stored record, so the checks and the deletion use the stored dates even if the
    // fields were edited meanwhile.
    const TDadosSituacao gravada = *FDadosSituacao->Carregada();
    // A non-empty text is the reason for the block, shown as it comes.
    if (const std::string bloqueio = FDadosSituacao->ValidaBloqueio(usuario.codigo); !bloqueio.empty()) {
        DlgInfOk(this, bloqueio);
        return;
    }
    TKPX_EMP_TINTERMITENTEMGR intermitente(Db(), this, false);
    // Calculated intermittent payrolls within the stored period prevent the deletion.
    if (intermitente.TemFolhaNoPeriodo(FCodEmp, FCodCol, gravada.dataIniSefip, gravada.dataFimSit)) {
        DlgInfOk(this, kSituacaoComIntermitentes);
        return;
    }
    // The default button is No, and any answer other than Yes leaves the situation in place.
    if (DlgConfSimNao(this, "Deseja excuir a situação/afastamento?", TMsgDlgBtn::mbNo) != mrYes) return;
    Inconsistencias->Clear();
    TGravaAfastamento::Exclui(Db(), this, *Inconsistencias, FCodEmp, FCodCol, gravada);
    // Cleared before the two calls below, so that Mostra blanks the fields and GuardaCarregada
    // finds nothing loaded and resets the remembered dates and reason.
    FDadosSituacao->Clear();
    Mostra(TDadosSituacao{});
    GuardaCarregada();
    spExcluir->SetEnabled(false);
    if (Inconsistencias->Count() > 0) Inconsistencias->Execute();
    if (FGridCalculo) FGridCalculo->ExecuteCtrlF5();
}

void TfrLancaSituacaoCalculo::spConsultaClick(TObject*) {
    TListaObj lista;
    // The query receives the edit itself, from which it takes the company and the employee to
    // list.
    lista.Add(FEditColaborador);
    TPackages_Padrao_VEK::CarregaFormParamsObj(kConsulta, this, lista);
}

void TfrLancaSituacaoCalculo::CarregaEscolhida(const TDateTime_VEK& iniSefip) {
    TDadosSituacao d;
    // A start that can no longer be loaded is treated as no choice, and the fields keep what they
    // show.
    if (!FDadosSituacao->CarregaInicio(iniSefip, d)) {
        NenhumaEscolhida();
        return;
    }
    Mostra(d);
    // After Mostra, as in the other loads, so that the cached suspension is dropped once the new
    // code is in place.
    GuardaCarregada();
    spConfirmar->SetEnabled(true);
    spExcluir->SetEnabled(true);
    if (edCODSITAUX->CanFocus()) edCODSITAUX->SetFocus();
}

void TfrLancaSituacaoCalculo::NenhumaEscolhida() {
    // Deleting is turned off while the data on screen are left alone; loading a stored situation
    // turns it on again.
    spExcluir->SetEnabled(false);
    if (edCODSITAUX->CanFocus()) edCODSITAUX->SetFocus();
}

}  // namespace pm
