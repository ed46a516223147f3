/*
 * Gathers the choices for a DCTFWeb run of one company, checks them, prepares the digital
 * certificate and follows the steps that an embedded browser reports. PodeIniciarProcesso must
 * accept the run first; then ChamaProcesso holds an unattended run until FSemafaroServico turns
 * true or time runs out, and FimProcesso closes it. Meanwhile pAtuFeedBack turns each reported
 * step into a label and a log line, and ends the run at step 18 or 19. FInconsistencia and
 * wLogProcesso gather messages and log lines across these methods and are emptied when the next
 * check begins. A person gets dialogs, while a task gets log entries, FLastError and exceptions.
 */
#include "obligations/monthly/TfrProcessoDCTFWeb.h"

#include <unistd.h>

#include <array>
#include <chrono>
#include <thread>

#include "obligations/monthly/LojasCertificados.h"
#include "obligations/monthly/TConsultaEmpresaGuias.h"
#include "obligations/monthly/TParametroInteiroMgr.h"
#include "platform/core/CpfCnpj.h"
#include "platform/core/Error.h"
#include "platform/core/Texts.h"
#include "platform/db/DbContext.h"
#include "platform/db/DbRows.h"
#include "platform/ui/Cores.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/EAbort.h"
#include "platform/ui/TApplication.h"
#include "platform/ui/TCheckBox.h"
#include "platform/ui/TComboBox.h"
#include "platform/ui/TEdit_Competencia_VEK.h"
#include "platform/ui/TEdit_Diretorio_Padrao_VEK.h"
#include "platform/ui/TGroupBox.h"
#include "platform/ui/TImage.h"
#include "platform/ui/TLabel.h"
#include "platform/ui/TMenuItem.h"
#include "platform/ui/TPanel.h"
#include "platform/ui/TPopupMenu.h"
#include "platform/ui/TProgressBar.h"
#include "platform/vekcontrols/GravarLogTolve.h"
#include "platform/vekcontrols/TEdit_Codigo_Search_VEK.h"
#include "platform/vekcontrols/TInconsistencias_VEK.h"
#include "platform/vekcontrols/TListaObj.h"
#include "platform/vekcontrols/TLogEvent.h"
#include "platform/vekcontrols/TPackages_Padrao_VEK.h"
#include "platform/vekcontrols/TScreenUserConfig.h"
#include "platform/veklink/ConfiguracaoSMTP.h"
#include "platform/veklink/IIntegraContador.h"
#include "platform/veklink/TCADCERTIFICADOMGR.h"
#include "platform/veklink/TGestaoCertificados.h"
#include "platform/veklink/THostContext.h"
#include "platform/veklink/PastaPrograma.h"
#include "platform/vekmodule/TfrChromium_eCAC_DCTFWeb.h"

namespace pm {

namespace fs = std::filesystem;

namespace {

constexpr const char* kParamLog = "DCTFWEB_LOG";
constexpr const char* kParamSingleProcess = "DCTFWEB_SINGLEPROCESS";
constexpr int kEsperaMs = 100;
// Applies when the setting read in ChamaProcesso is blank, not purely digits or longer than six
// digits.
constexpr int kTempoLimitePadraoSegundos = 300;

constexpr const char* kAvisoAbertura =
    "Para fazer o download periódico da DCTFWeb utilize o agendamento do Tolve!\n\n"
    "A finalidade de uso do recurso do \"download imediato da DCTFWeb\" é atender quando a empresa solicita alguma retificação do fechamento do eSocial/Reinf e necessita da guia do DARF da DCTFWeb para pagamento imediatamente.\n\n"
    "Utilize essa rotina com moderação, pois o excesso de acessos ao eCAC pode causar bloqueio de IP.\n\n"
    "Por esse motivo a funcionalidade dessa é tela limitada, sendo assim apenas é possível fazer individualmente por empresa.";

constexpr const char* kTextoTransmissao[] = {
    "Importante: ao marcar o parâmetro \"Transmitir DCTFWeb\", o sistema verificará no eCac se a",
    "competência e a coluna origem possui a descrição \"eSocial\", \"REINF CP\" e \"REINF RET\", e a situação ",
    "\"Em andamento\".",
    "",
    "Nesta situação o sistema irá gerar a reabertura do eSocial (S-1298), e na sequência gerará ",
    "o evento de fechamento (S-1299) com a transmissão imediata da DCTFWeb, ou seja, tag ",
    "“transDCTFWeb = SIM.",
    "",
    "Observação: Caso a empresa NÃO possua \"REINF CP\" e ou \"REINF RET\" deve ser marcado no ",
    "cadastro da empresa Aba: (Folha / eSocial) o parâmetro \"Não possui REINF CP\" e ou \"Não",
    "possui REINF RET\", assim o sistema passa a verificar apenas se a coluna origem no eCac",
    " possui a descrição \"eSocial\".",
};

// The label of a feedback step: its text, after the period text when `doPeriodo`.
struct PassoFeedBack {
    bool doPeriodo;
    const char* texto;
};
// The index is the step number given to pAtuFeedBack, so inserting or reordering an entry shifts
// the labels of the steps after it. Entry 0 only fills the place, since lookups start at 1. With
// period text P, step 10 reads P followed by " - Obtendo extrato da DCTFWeb".
constexpr PassoFeedBack kPassos[] = {
    {false, ""},
    {false, "Acessando o sistema eCAC"},
    {false, "Efetuando login no sistema"},
    {false, "Acessando o serviço DCTFWeb"},
    {false, "Efetuando a pesquisa da DCTFWeb"},
    {false, "Analisando resultados da pesquisa"},
    {true, " - DCTFWeb não transmitida, efetuando a transmissão"},
    {true, " - Assinando delcaração da DCTFWeb para transmissão"},
    {true, " - Aguardando transmissão da DCTFWeb"},
    {true, " - Obtendo acesso aos documentos novamente"},
    {true, " - Obtendo extrato da DCTFWeb"},
    {true, " - Obtendo recibo da DCTFWeb"},
    {true, " - Acessando declaração da DCTFWeb"},
    {true, " - Obtendo declaração completa da DCTFWeb"},
    {true, " - Obtendo DARF"},
    {true, " - Enviando arquivos para o Vek Report"},
    {true, " - Enviando arquivos para o e-mail da empresa"},
    {true, " - Salvando arquivos no diretório especificado"},
};

// Takes YYYYMM values and returns the distance in months, not the number of months covered: 202411
// to 202502 gives 1 * 12 + 2 - 11 = 3, although four months are touched. Two equal 13th-salary
// periods give 0.
int MesesEntre(int de, int ate) { return (ate / 100 - de / 100) * 12 + ate % 100 - de % 100; }

}  // namespace

TfrProcessoDCTFWeb::TfrProcessoDCTFWeb(TComponent* owner) : TfrProcesso_Empresa_Padrao_VEK(owner) {
    SetCaption(kCaption);
    edCODEMP->SetMultiSelecao(false);
    lbTipoGuia = Add<TLabel>("lbTipoGuia");
    lbTipoGuia->SetCaption("Apuração:");
    cbTipoGuia = Add<TComboBox>("cbTipoGuia");
    cbTipoGuia->SetStyle(TComboBoxStyle::csDropDownList);
    cbTipoGuia->Items().Add("Mensal");
    cbTipoGuia->Items().Add("Anual (13° salário)");
    cbTipoGuia->SetItemIndex(0);
    lbCompetencia = Add<TLabel>("lbCompetencia");
    lbCompetencia->SetCaption("Competência");
    edCompetencia = Add<TEdit_Competencia_VEK>("edCompetencia");
    lbCompetenciaAte = Add<TLabel>("lbCompetenciaAte");
    lbCompetenciaAte->SetCaption("à");
    edCompetenciaAte = Add<TEdit_Competencia_VEK>("edCompetenciaAte");
    ckTransmitirGuia = Add<TCheckBox>("ckTransmitirGuia");
    ckTransmitirGuia->SetCaption("Transmitir DCTFWeb");
    imTransmicao = Add<TImage>("imTransmicao");
    {
        std::string texto;
        for (const char* linha : kTextoTransmissao) texto += (texto.empty() ? "" : "\n") + std::string(linha);
        imTransmicao->SetHint(texto);
    }
    // Builds one document's group and fills `caixas` in the order download, report, e-mail. The
    // unpacking into the named members further down relies on that order, so a new destination has
    // to be added in both places.
    const auto grupo = [this](const char* nome, const char* titulo, const std::array<const char*, 3>& nomes,
                              std::array<TCheckBox*, 3>& caixas) {
        TGroupBox* g = Add<TGroupBox>(nome);
        g->SetCaption(titulo);
        const char* legendas[] = {"Download", "Publicar no Vek Report", "Enviar por e-mail"};
        for (size_t i = 0; i < 3; ++i) {
            caixas[i] = Add<TCheckBox>(nomes[i], g);
            caixas[i]->SetCaption(legendas[i]);
            // Each destination box refreshes the dependent controls, because the directory, the
            // viewing option and the report e-mail option are enabled according to what is ticked
            // here.
            caixas[i]->OnClick = [this](TObject*) { ckControles(); };
        }
        return g;
    };
    std::array<TCheckBox*, 3> darf{}, recibo{}, declaracao{};
    gbDARF = grupo("gbDARF", "Darf da DCTFWeb", {"ckDARF_Baixar", "ckDARF_VEKReport", "ckDARF_Email"}, darf);
    gbRecibo = grupo("gbRecibo", "Recibo", {"ckRecibo_Baixar", "ckRecibo_VEKReport", "ckRecibo_Email"}, recibo);
    gbDeclaracao = grupo("gbDeclaracao", "Declaração", {"ckDeclaracao_baixar", "ckDeclaracao_VEKReport", "ckDeclaracao_email"},
                         declaracao);
    ckDARF_Baixar = darf[0], ckDARF_VEKReport = darf[1], ckDARF_Email = darf[2];
    ckRecibo_Baixar = recibo[0], ckRecibo_VEKReport = recibo[1], ckRecibo_Email = recibo[2];
    ckDeclaracao_baixar = declaracao[0], ckDeclaracao_VEKReport = declaracao[1], ckDeclaracao_email = declaracao[2];
    gbConfiguracoes = Add<TGroupBox>("gbConfiguracoes");
    gbConfiguracoes->SetCaption("Configurações adicionais");
    ckVisualizarPDFs = Add<TCheckBox>("ckVisualizarPDFs", gbConfiguracoes);
    ckVisualizarPDFs->SetCaption("Visualizar arquivos após a baixa");
    ckVisualizarPDFs->SetEnabled(false);
    ckVEKReportEnviarEmail = Add<TCheckBox>("ckVEKReportEnviarEmail", gbConfiguracoes);
    ckVEKReportEnviarEmail->SetCaption("Enviar e-mail sobre o envio do Vek Report");
    ckVEKReportEnviarEmail->SetEnabled(false);
    lbDiretorio = Add<TLabel>("lbDiretorio", gbConfiguracoes);
    lbDiretorio->SetCaption("Diretório:");
    lbDiretorio->SetEnabled(false);
    edDiretorio = Add<TEdit_Diretorio_Padrao_VEK>("edDiretorio", gbConfiguracoes);
    edDiretorio->SetMaxLength(1000);
    edDiretorio->SetEnabled(false);
    lbProcessamento = Add<TLabel>("lbProcessamento");
    lbProcessamento->SetCaption("Aguarde...");
    pbProgresso = Add<TProgressBar>("pbProgresso");
    // Matches the closing step 18, so the bar is full when the run ends; pAtuFeedBack caps higher
    // step numbers to this value.
    pbProgresso->SetMax(18);
    // shown when a run reports its first step
    lbProcessamento->SetVisible(false);
    pbProgresso->SetVisible(false);
    pnMensagem = Add<TPanel>("pnMensagem");
    lbMensagemMIT = Add<TLabel>("lbMensagemMIT", pnMensagem);
    spLog = Add<TSpeedButton>("spLog");
    spLog->SetCaption("Log");
    spLog->SetHint("Veja o log interno deste processo...");
    ppOpcoesDebugProcessos = Add<TPopupMenu>("ppOpcoesDebugProcessos");
    mmSingleProcess = Add<TMenuItem>("mmSingleProcess");
    mmSingleProcess->SetCaption("SingleProcess");
    mmLog = Add<TMenuItem>("mmLog");
    mmLog->SetCaption("Log");
    mmGravarFinal = Add<TMenuItem>("mmGravarFinal");
    mmGravarFinal->SetCaption("Gravar no Final");
    mmNaoGravar = Add<TMenuItem>("mmNaoGravar");
    mmNaoGravar->SetCaption("Não Gravar");
    mmGravarCadaItem = Add<TMenuItem>("mmGravarCadaItem");
    mmGravarCadaItem->SetCaption("Gravar cada Item");
    ppOpcoesDebugProcessos->Items()->Add(mmSingleProcess);
    ppOpcoesDebugProcessos->Items()->Add(mmLog);
    for (TMenuItem* item : {mmGravarFinal, mmNaoGravar, mmGravarCadaItem}) mmLog->Add(item);
    mmGravarFinal->SetChecked(true);
    ScreenUserConfig = Add<TScreenUserConfig>("ScreenUserConfig");
    ScreenUserConfig->SetTela(ClassName());
    // a run's period and its transmission are chosen each time
    ScreenUserConfig->ScreenItems_NOT = {"edCompetencia", "edCompetenciaAte", "ckTransmitirGuia", "ckVisualizarPDFs"};
    spConsulta->SetVisible(false);
    tbSeparadorConsulta->SetVisible(false);
    FLogEvent->SetTabela("KQX_EMP_TCONFERENCIA_FOLHA");
    FLogEvent->SetTipoAcao(taProcesso);
    FLogEvent->GravarLog(true);

    edCODEMP->OnEnter = [this](TObject*) { spOK->SetEnabled(true); };
    edCODEMP->OnExit = [this](TObject*) { pConfereControles(); };
    edCompetencia->OnExit = [this](TObject*) { edCompetenciaExit(); };
    edCompetenciaAte->OnExit = [this](TObject*) { edCompetenciaAteExit(); };
    cbTipoGuia->OnChange = [this](TObject*) { cbTipoGuiaChange(); };
    // These are the controls that can come last in the keyboard flow, depending on what is
    // enabled. All of them report their exit, and pClicarOK decides which one really is the last.
    for (TWinControl* c : std::initializer_list<TWinControl*>{ckRecibo_Email, edDiretorio, ckVisualizarPDFs, ckVEKReportEnviarEmail})
        c->OnExit = [this](TObject* sender) { pClicarOK(sender); };
    spLog->OnClick = [this](TObject*) { spLogClick(); };
    mmSingleProcess->OnClick = [this](TObject*) { mmSingleProcessClick(); };
    mmGravarFinal->OnClick = [this](TObject*) { mmGravarFinalClick(); };
    mmNaoGravar->OnClick = [this](TObject*) { mmNaoGravarClick(); };
    mmGravarCadaItem->OnClick = [this](TObject*) { mmGravarCadaItemClick(); };
    // The maker of the browser screen is kept in a member, so it can be replaced without touching
    // the run. Its callbacks hold this screen by reference, so the browser must not outlive it.
    // FDocumentoCertificado is read at the moment of the call, so VerificaCertificado has to come
    // before it.
    fabricaNavegador_ = [](TfrProcessoDCTFWeb& tela, const TDadosDCTFWeb& dados) {
        return std::make_unique<TfrChromium_eCAC_DCTFWeb>(
            &tela, dados, [&tela](const std::string& m) { tela.pGravaLog(m); },
            [&tela](int passo, const std::string& m, bool novamente) { tela.pAtuFeedBack(passo, m, novamente); },
            tela.FDocumentoCertificado, tela.PerfilAcesso(), [&tela](const std::string& m) { tela.pAddInconsistencia(m); });
    };
}

// Defined here, where the browser and certificate store classes are complete types, as a
// unique_ptr needs in order to delete what it holds.
TfrProcessoDCTFWeb::~TfrProcessoDCTFWeb() = default;

void TfrProcessoDCTFWeb::FormShow() {
    // Makes ckControles return at once for any click raised while the saved values are being
    // applied. The dependent controls are refreshed a single time at the end, when all the values
    // are in place.
    FDentroCkControle = true;
    TfrProcesso_Empresa_Padrao_VEK::FormShow();
    DbContext& db = Servico<DbContext>();
    // a task's run does not inherit what the last person left ticked
    if (!Automatico()) ScreenUserConfig->AplicaValores(ScreenUserConfig->LeUsuario(db, Host().Usuario().codigo));
    // The home directory is only a default for an empty field, so a directory restored from the
    // user's saved values stays. The trailing slash follows the form that the check before the run
    // also enforces.
    if (edDiretorio->Text().empty()) {
        if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0') edDiretorio->SetText(std::string(home) + "/");
    }
    if (!Automatico()) DlgInfOk(this, kAvisoAbertura);
    {
        const auto parametros = TParametroInteiroMgr::Le(db, {kParamLog, kParamSingleProcess});
        // Marks the default first, then lets a stored parameter override it. The value -1 tells
        // EscolheLog to mark the menu without writing, so opening the screen does not change the
        // parameter. A stored 2 moves the mark to mmGravarCadaItem; a stored 0 leaves the default.
        EscolheLog(mmGravarFinal, -1);
        for (const auto& [nome, valor] : parametros) {
            if (nome == kParamLog && valor == 1) EscolheLog(mmNaoGravar, -1);
            if (nome == kParamLog && valor == 2) EscolheLog(mmGravarCadaItem, -1);
            if (nome == kParamSingleProcess) mmSingleProcess->SetChecked(valor == 1);
        }
    }
    // The log button and its menu appear only for the support code or in project debugging. Other
    // users still run under the log mode stored there, since it is read above for everyone.
    const bool suporte = Host().IsCodigoSuporte() || Host().DebugProjeto();
    spLog->SetPopupMenu(suporte ? ppOpcoesDebugProcessos : nullptr);
    spLog->SetVisible(suporte);
    FDebug = Host().Switch(kSwitchDepuracao);
    if (!Automatico()) {
        // For the support code, transmission stays disabled unless the switch allows it, and other
        // users have it enabled. A disabled box is also unticked, because later checks look at the
        // tick and not at whether the box is enabled.
        ckTransmitirGuia->SetEnabled(!Host().IsCodigoSuporte() || Host().Switch(kSwitchTransmitir));
        if (!ckTransmitirGuia->Enabled()) ckTransmitirGuia->SetChecked(false);
    }
    pbProgresso->SetPosition(0);
    pbProgresso->SetHeight(22);
    CarregaMsgMIT();
    FDentroCkControle = false;
    pConfereControles();
}

void TfrProcessoDCTFWeb::FormClose(TCloseAction& action) {
    // Mirrors the restore in FormShow: a task neither reads nor writes these choices, so its
    // settings do not end up as the saved preferences of the user it runs under.
    if (!Automatico()) ScreenUserConfig->SalvaUsuario(Servico<DbContext>(), Host().Usuario().codigo);
    TfrProcesso_Empresa_Padrao_VEK::FormClose(action);
}

void TfrProcessoDCTFWeb::CarregaMsgMIT() {
    lbMensagemMIT->SetFontBold(true);
    lbMensagemMIT->SetFontColor(clBlue);
    lbMensagemMIT->SetCaption(
        std::string("Atenção: A partir do Período de Apuração 01/2025 existe na DCTFWeb o módulo do MIT - Módulo de Inclusão de Tributos, que veio para substituir a DCTF PGD.") + "\n" +
        "Se houver informações do MIT para transmitir, não utilize a transmissão automática da DCTFWeb.");
}

bool TfrProcessoDCTFWeb::AlgumBaixar() const {
    return ckDARF_Baixar->Checked() || ckRecibo_Baixar->Checked() || ckDeclaracao_baixar->Checked();
}
bool TfrProcessoDCTFWeb::AlgumEmail() const {
    return ckDARF_Email->Checked() || ckRecibo_Email->Checked() || ckDeclaracao_email->Checked();
}
bool TfrProcessoDCTFWeb::AlgumVEKReport() const {
    return ckDARF_VEKReport->Checked() || ckRecibo_VEKReport->Checked() || ckDeclaracao_VEKReport->Checked();
}
// These flags are plain members and not check boxes of the groups above, so a run can have
// something to do, and need SMTP, with no box ticked.
bool TfrProcessoDCTFWeb::AlgumEscritorio() const { return FEmailEsc_DARF || FEmailEsc_Recibo || FEmailEsc_Declaracao; }

// Derives the state of the dependent controls from the current ticks and periods, so it can be
// called at any time and repeated freely. It has to run after any change to a download or report
// box or to the period.
void TfrProcessoDCTFWeb::pConfereControles() {
    const bool baixar = AlgumBaixar();
    edDiretorio->SetEnabled(baixar);
    lbDiretorio->SetEnabled(baixar);
    // Viewing the files is offered only for a single period. The comparison is on the trimmed
    // text, so "01/2025" in both fields allows it, while "01/2025" and "02/2025" disable the
    // option and untick it.
    const bool mesmaCompetencia = Trim(edCompetencia->Text()) == Trim(edCompetenciaAte->Text());
    ckVisualizarPDFs->SetEnabled(mesmaCompetencia && baixar);
    if (!ckVisualizarPDFs->Enabled()) ckVisualizarPDFs->SetChecked(false);
    ckVEKReportEnviarEmail->SetEnabled(AlgumVEKReport());
}

// Leaving the first period overwrites the last one, even if it was already typed, so a range has
// to be entered from first to last. It also keeps the hidden second field equal in annual mode.
void TfrProcessoDCTFWeb::edCompetenciaExit() { edCompetenciaAte->SetText(edCompetencia->Text()); }

void TfrProcessoDCTFWeb::edCompetenciaAteExit() { pConfereControles(); }

void TfrProcessoDCTFWeb::ckControles() {
    if (FDentroCkControle) return;
    FDentroCkControle = true;
    // The destructor releases the guard on every way out, including an exception. Otherwise a
    // single failure would leave the check boxes without effect on the other controls for as long
    // as the screen is open.
    struct Libera {
        bool& guarda;
        ~Libera() { guarda = false; }
    } libera{FDentroCkControle};
    pConfereControles();
}

void TfrProcessoDCTFWeb::cbTipoGuiaChange() {
    const bool anual = Anual();
    lbCompetenciaAte->SetVisible(!anual);
    edCompetenciaAte->SetVisible(!anual);
    // The year has to be taken before SetTipo changes how the field reads its text. From 03/2024
    // it keeps 2024; an empty or invalid month gives an empty year.
    const std::string ano = anual && edCompetencia->ValidaData() && !edCompetencia->IsEmpty()
                                ? std::to_string(edCompetencia->GetData().Year())
                                : std::string();
    edCompetencia->SetTipo(anual ? TTipoData::tdAno : TTipoData::tdCompetencia);
    edCompetenciaAte->SetTipo(anual ? TTipoData::tdAno : TTipoData::tdCompetencia);
    if (anual) {
        edCompetencia->SetText(ano);
        // The second field is hidden in annual mode but is still validated before a run and
        // compared by pConfereControles, so it must carry the same year.
        edCompetenciaAte->SetText(ano);
    } else {
        // A year alone does not name a month, so going back to monthly starts with empty periods.
        edCompetencia->SetText("");
        edCompetenciaAte->SetText("");
    }
    pConfereControles();
}

void TfrProcessoDCTFWeb::pClicarOK(TObject* sender) {
    // the keyboard flow of a person; a task presses OK itself
    if (Automatico()) return;
    const auto* saindo = dynamic_cast<TWinControl*>(sender);
    if (!spOK->Enabled() || (saindo != nullptr && saindo->GetExitAcima())) return;
    // Picks the last control that can currently be reached: the directory if downloads are on,
    // then the viewing option, then the report e-mail option, and ckRecibo_Email when all of those
    // are disabled. OK is pressed only if the control being left is that one. With no download
    // ticked but a report box ticked, for example, it is ckVEKReportEnviarEmail.
    TObject* ultimo = nullptr;
    if (edDiretorio->Enabled()) ultimo = edDiretorio;
    else if (ckVisualizarPDFs->Enabled()) ultimo = ckVisualizarPDFs;
    else if (ckVEKReportEnviarEmail->Enabled()) ultimo = ckVEKReportEnviarEmail;
    else ultimo = ckRecibo_Email;
    if (sender != ultimo) return;
    if (edCompetencia->CanFocus()) edCompetencia->SetFocus();
    spOK->Click();
}

void TfrProcessoDCTFWeb::FormKeyDown(uint16_t& key, TShiftState shift) {
    TfrProcesso_Empresa_Padrao_VEK::FormKeyDown(key, shift);
    // Ctrl+T, with no other modifier, lets the support code switch the transmission box on or off.
    // Turning it off also clears the tick, so a disabled box cannot still ask for a transmission.
    // Setting the key to 0 marks it as consumed.
    if ((key == 'T' || key == 't') && shift == ssCtrl && Host().IsCodigoSuporte()) {
        ckTransmitirGuia->SetEnabled(!ckTransmitirGuia->Enabled());
        if (!ckTransmitirGuia->Enabled()) ckTransmitirGuia->SetChecked(false);
        key = 0;
    }
}

void TfrProcessoDCTFWeb::GravaParametro(const char* nome, int valor) {
    TParametroInteiroMgr::Grava(Servico<DbContext>(), nome, valor);
}

void TfrProcessoDCTFWeb::mmSingleProcessClick() {
    mmSingleProcess->SetChecked(!mmSingleProcess->Checked());
    GravaParametro(kParamSingleProcess, mmSingleProcess->Checked() ? 1 : 0);
}

// The numbers 0, 1 and 2 are the stored form of the log mode and are read back in FormShow, where
// 0 needs no case because it is the default. Both places must change together.
void TfrProcessoDCTFWeb::mmGravarFinalClick() { EscolheLog(mmGravarFinal, 0); }
void TfrProcessoDCTFWeb::mmNaoGravarClick() { EscolheLog(mmNaoGravar, 1); }
void TfrProcessoDCTFWeb::mmGravarCadaItemClick() { EscolheLog(mmGravarCadaItem, 2); }

// Keeps exactly one of the modes marked, like a radio group. A negative value only marks the item,
// while zero or more also stores it as the parameter.
void TfrProcessoDCTFWeb::EscolheLog(TMenuItem* item, int valor) {
    for (TMenuItem* m : {mmGravarFinal, mmNaoGravar, mmGravarCadaItem}) m->SetChecked(m == item);
    if (valor >= 0) GravaParametro(kParamLog, valor);
}

void TfrProcessoDCTFWeb::spLogClick() {
    TListaObj lista;
    // the audit log keeps the table and the screen by name
    lista.AddString("KQX_EMP_TCONFERENCIA_FOLHA");
    lista.AddString(ClassName());
    lista.AddInteger(edCODEMP->ValorInteger());
    TPackages_Padrao_VEK::CarregaFormParams("TfrConsultaLogEvent", Owner(), lista);
}

bool TfrProcessoDCTFWeb::Anual() const { return cbTipoGuia->ItemIndex() == 1; }

// Needs a filled and valid date in the field. Monthly gives YYYYMM, such as 202503; annual gives
// the year followed by 13, so 2024 becomes 2024 * 100 + 13 = 202413, which sorts after December of
// that year.
int TfrProcessoDCTFWeb::PeriodoInicial() const {
    return Anual() ? edCompetencia->GetData().Year() * 100 + 13 : edCompetencia->GetData().GetAnoMes();
}

// Annual runs have a single period, so the hidden field is ignored. In monthly mode an empty last
// month means the first one alone.
int TfrProcessoDCTFWeb::PeriodoFinal() const {
    if (Anual()) return PeriodoInicial();
    return edCompetenciaAte->IsEmpty() ? PeriodoInicial() : edCompetenciaAte->GetData().GetAnoMes();
}

void TfrProcessoDCTFWeb::LogTolve(const std::string& texto) {
    if (Automatico()) GravarLogTolve(Servico<DbContext>(), 0, ClassName(), texto);
}

void TfrProcessoDCTFWeb::pAddInconsistencia(const std::string& prInconsistencia) { FInconsistencia.push_back(prInconsistencia); }

// Each line is kept in memory, but the audit log is written only when the exact closing text
// arrives and the "Gravar no Final" mode is marked. pAtuFeedBack sends that literal, so editing it
// in one place alone would stop the log from being written.
void TfrProcessoDCTFWeb::pGravaLog(const std::string& prMsg) {
    wLogProcesso.push_back(prMsg);
    if (prMsg != "Processo concluído!!!" || !mmGravarFinal->Checked()) return;
    FLogEvent->SetTipoAcao(taProcesso);
    FLogEvent->SetDadosPrincipais("BDCODEMP", edCODEMP->ValorInteger());
    FLogEvent->AddAcao(wLogProcesso);
    FLogEvent->Logger();
}

// Handles every step the browser reports, in three ranges: 1 to 17 are progress, 18 and 19 end the
// run, and other numbers only update the label. An empty message means that nothing went wrong at
// that step.
void TfrProcessoDCTFWeb::pAtuFeedBack(int prPasso, const std::string& prMsg, bool prTenteNovamente) {
    pbProgresso->SetPosition(std::min(prPasso, pbProgresso->Max()));
    FTentarNovamente = prTenteNovamente;
    lbProcessamento->SetVisible(true);
    pbProgresso->SetVisible(true);
    // The period is asked for only when it can appear in the label: with a message the label is
    // replaced, and without a browser there is no period to ask for.
    const std::string periodo = prMsg.empty() && FChromium ? FChromium->getPerAtual() : std::string();
    std::string rotulo;
    if (prPasso >= 1 && prPasso < static_cast<int>(std::size(kPassos))) {
        rotulo = kPassos[prPasso].doPeriodo ? periodo + kPassos[prPasso].texto : kPassos[prPasso].texto;
    } else if (prPasso == 18 || prPasso == 99) {
        if (!prMsg.empty()) FInconsistencia.push_back(prMsg);
        rotulo = prMsg.empty() ? "Processo concluído" : "Processo concluído com inconsistências";
    } else if (prPasso == 19) {
        rotulo = "Processo concluído com inconsistências";
    } else {
        rotulo = prMsg;
    }
    // During progress a message takes the place of the table's text. Step 10 with a message shows
    // that message alone, without the period.
    if (!prMsg.empty() && prPasso >= 1 && prPasso <= 17) rotulo = prMsg;
    lbProcessamento->SetCaption(rotulo);
    pGravaLog("AtuFeedback: " + rotulo);
    if (prPasso != 18 && prPasso != 19) return;

    // Success requires step 18 and no message; step 19, or 18 with a message, leaves the flag
    // false.
    FDCTFWebOK = prMsg.empty() && (prPasso == 18);
    pGravaLog("Processo concluído!!!");
    // Lets the waiting loop of ChamaProcesso finish.
    FSemafaroServico = true;
    if (Automatico()) {
        // The closing message is the task's error; without one, the latest inconsistency gathered
        // in the run is used, and an empty text means there was none.
        FLastError = !prMsg.empty() ? prMsg : (FInconsistencia.empty() ? std::string() : FInconsistencia.back());
        // the run's messages are its occurrences
        for (const std::string& m : FInconsistencia) Inconsistencias->Add_Erro(m);
    } else {
        if (prMsg.empty() && prPasso == 18) DlgInfOk(this, "Processo concluído com sucesso!\n\n" + FMsgBaixados);
        if (prMsg.empty() && prPasso == 19) DlgWarOk(this, "Processo concluído com inconsistências!");
        // Runs even after the success dialog, because findings from the check before the run, such
        // as a company without e-mail, did not stop a person's run and are shown here.
        if (!FInconsistencia.empty()) {
            for (const std::string& m : FInconsistencia) Inconsistencias->Add_Erro(m);
            Inconsistencias->Execute();
            Inconsistencias->Clear();
        }
    }
    TerminaCertificado();
    // In debug mode the browser stays open after the run for inspection; otherwise it is destroyed
    // here.
    if (!FDebug) FChromium.reset();
}

// May be called more than once for the same run, since resetting an empty pointer and clearing an
// empty text do nothing. The next VerificaCertificado then creates a fresh store.
void TfrProcessoDCTFWeb::TerminaCertificado() {
    certificados_.reset();  // the store goes with its key, whatever the run did
    FImpressaoCert.clear();
}

// Finds the company's certificate, checks its validity and makes sure the store holds it,
// installing it if needed. Problems are recorded and not thrown: a person's run goes on and lists
// them at the end, while a task is stopped by the caller. FDocumentoCertificado is set on the last
// line only, so after any early return it is still empty.
void TfrProcessoDCTFWeb::VerificaCertificado(int empresa) {
    pGravaLog("verificando o certificado da empresa : " + std::to_string(empresa));
    TCADCERTIFICADOMGR mgr(Servico<DbContext>(), Host());
    std::optional<TCADCERTIFICADOMGR::TCertificadoEmpresa> certificado;
    const auto achado = [&](const std::string& texto, bool encerra) {
        pGravaLog(texto);
        FInconsistencia.push_back(texto);
        if (encerra && Automatico()) FSemafaroServico = true;
    };
    try {
        certificado = mgr.GetCertificadoPorEmpresa(empresa, TCADCERTIFICADOMGR::kFinalidadeESocial, 0);
        // The second purpose is tried only when the first lookup finds nothing. An Error thrown by
        // either lookup is recorded with its own text.
        if (!certificado) certificado = mgr.GetCertificadoPorEmpresa(empresa, 1, 0);
    } catch (const Error& e) {
        return achado(e.what(), true);
    }
    if (!certificado) {
        pGravaLog("Certificado não encontrado: TCADCERTIFICADOMGR.GetCertificadoPorEmpresa");
        return achado("Empresa " + std::to_string(empresa) + " não possui certificado digital vinculado para o eSocial, verifique!",
                      true);
    }
    pGravaLog("Verificando data de vencimento do certificado: " + certificado->validade.GetParseToStr(FmtDate));
    if (certificado->Vencido(Host().DataAtual()))
        return achado("O certificado digital vinculado para o eSocial desta empresa encontra-se vencido, verifique!", true);
    // Both sides are reduced to digits before comparing, so 11.222.333/0001-81 and 11222333000181
    // count as the same holder.
    const std::string digitos = OnlyDigits(certificado->documento);
    // A store left from an earlier call is reused. A new one gets a folder named with the process
    // id and a growing number, so that two processes, or two stores of this screen, do not share
    // it.
    if (!certificados_) {
        RemoveLojasAbandonadas(PastaPrograma(Host()) / "temp");
        certificados_ = std::make_unique<TGestaoCertificados>(
            PastaPrograma(Host()) / "temp" / ("Certificados_" + std::to_string(::getpid()) + "_DCTFWeb_" + std::to_string(++sequenciaPasta_)));
    }
    pGravaLog("Carregando certificados digitais: wGestao.CarregaListaCertificados(False, true, true);");
    const auto instalados = certificados_->CarregaListaCertificados();
    pGravaLog("Foram carregados " + std::to_string(instalados.size()) + " certificados");
    bool instalado = false;
    for (size_t i = 0; i < instalados.size(); ++i) {
        pGravaLog("Certificado nº " + std::to_string(i) + " com o documento: " + instalados[i].documento);
        if (OnlyDigits(instalados[i].documento) == digitos) instalado = true;
    }
    // Installation is needed only when no certificate in the store has this document. It requires
    // the PFX content kept with the company's record, and an empty result from the installer means
    // failure.
    if (!instalado) {
        if (certificado->pfxBase64.empty())
            return achado("Certificado digital vinculado a empresa, não encontrado, é necessário o arquivo PFX para instalação!",
                          true);
        pGravaLog("Certificado não encontrado, vamos instalar");
        FImpressaoCert = certificados_->fInstalaCert_ArqPFXBase64(certificado->pfxBase64, certificado->senha);
        pGravaLog("Resultado da instalação: " + FImpressaoCert);
        if (FImpressaoCert.empty())
            return achado("Não foi possível instalar o certificado digital vinculado a empresa, verifique!", true);
    }
    FDocumentoCertificado = digitos;
}

// Wraps the real check so that the certificate is released on both kinds of refusal, a false
// result and an exception. Only an accepted run keeps it.
bool TfrProcessoDCTFWeb::PodeIniciarProcesso() {
    try {
        const bool pode = VerificaAntesDoProcesso();
        if (!pode) TerminaCertificado();
        return pode;
    } catch (...) {
        TerminaCertificado();  // a refused run ends here: its certificate goes now
        throw;
    }
}

// Clears what the previous run left, validates the fields, then prepares the certificate and the
// destinations. Field errors are gathered so that all are reported together, while later findings
// go to FInconsistencia. A refusal returns false to a person and throws to a task.
bool TfrProcessoDCTFWeb::VerificaAntesDoProcesso() {
    FDCTFWebOK = false;
    FDocumentoCertificado.clear();
    FLastError.clear();
    FCodQTZ = 0;
    FInconsistencia.clear();
    wLogProcesso.clear();
    // Starts false for a task, so that ChamaProcesso waits; any finding that makes the run
    // pointless sets it to true.
    FSemafaroServico = !Automatico();
    // Moving the focus makes the company field finish its own exit handling before its value is
    // read. If the move is aborted or the field keeps the focus, the run is refused here without a
    // further message.
    if (edCODEMP->Focused()) {
        try {
            if (edCompetencia->CanFocus()) edCompetencia->SetFocus();
        } catch (const EAbort&) {
        }
        if (edCODEMP->Focused()) return false;
    }
    FLogEvent->InicializaVariaveis(true);
    FLogEvent->SetTipoAcao(taProcesso);
    FLogEvent->SetDadosPrincipais("BDCODEMP", edCODEMP->ValorInteger());
    FLogEvent->AddAcao("Iniciando processo de transmissão da DCTFWeb");
    FLogEvent->Logger();

    std::vector<std::string> mensagens;
    bool encerraEspera = false;
    const auto mensagem = [&](const std::string& texto, TWinControl* foco = nullptr, bool encerra = false) {
        mensagens.push_back(texto);
        pGravaLog(texto);
        if (encerra) encerraEspera = true;
        // Only the first message moves the focus, so the user lands on the first field to correct
        // even when several problems are listed.
        if (foco != nullptr && mensagens.size() == 1 && foco->CanFocus()) foco->SetFocus();
    };
    const std::string codigo(Trim(edCODEMP->Text()));
    const int empresa = edCODEMP->ValorInteger();
    // A code of zero or less is refused without a query. The remaining checks run only for an
    // existing company.
    const bool existe = empresa > 0 && TConsultaEmpresaGuias::Existe(Servico<DbContext>(), empresa);
    if (!existe) {
        mensagem("Selecione a empresa", edCODEMP);
    } else {
        if (!Anual() && edCompetenciaAte->IsEmpty()) edCompetenciaAte->SetText(edCompetencia->Text());
        // Validity has to be tested first, because the comparisons below build their numbers from
        // the dates in the fields.
        if (edCompetencia->IsEmpty() || !edCompetencia->ValidaData() || !edCompetenciaAte->ValidaData()) {
            mensagem("Informe a competência.", edCompetencia);
        } else if (PeriodoInicial() > PeriodoFinal()) {
            mensagem("Competência inicial não pode ser superior a competência final", edCompetencia);
        } else if (MesesEntre(PeriodoInicial(), PeriodoFinal()) >= 12) {
            mensagem("O período de pesquisa não pode ser superior à 12 meses", edCompetencia);
        }
        if (!ckTransmitirGuia->Checked() && !AlgumBaixar() && !AlgumEmail() && !AlgumVEKReport() && !AlgumEscritorio())
            mensagem("Nenhuma ação selecionada!", nullptr, true);
        if (AlgumBaixar() && !Host().IsServiceZorel()) {
            // The field may still be disabled at this point, and it has to be enabled for the
            // message to be able to focus it.
            edDiretorio->SetEnabled(true);
            std::string pasta(Trim(edDiretorio->Text()));
            if (pasta.empty()) {
                mensagem("Informe o diretório para salvar os arquivos!", edDiretorio, true);
            } else {
                // Adds the missing slash and writes it back to the field, so that a file name can
                // be appended to the text directly: "/tmp/guias" becomes "/tmp/guias/".
                if (pasta.back() != '/') edDiretorio->SetText(pasta += '/');
                std::error_code ec;
                // With the error code overload a path that cannot be read counts as not being a
                // directory instead of raising an exception.
                if (!fs::is_directory(pasta, ec)) mensagem("O diretório informado não existe!", edDiretorio, true);
            }
        }
        if (AlgumEmail() || AlgumEscritorio()) {
            if (!ConfiguracaoSMTP::Le(Servico<DbContext>(), Host()))
                mensagem("Configure um provedor de SMTP para o envio dos e-mails!");
            if (AlgumEscritorio() && Trim(FEmailEscritorio).empty()) mensagem("Não foi informado o e-mail do escritório!");
        }
    }
    if (!mensagens.empty()) {
        // For a task every message is logged, but only the first becomes the error that is kept
        // and thrown. A person sees the whole list and can correct the fields.
        if (Automatico()) {
            for (const std::string& m : mensagens) LogTolve(m);
            if (encerraEspera) FSemafaroServico = true;
            FLastError = mensagens.front();
            throw Error(mensagens.front());
        }
        for (const std::string& m : mensagens) Inconsistencias->Add_Erro(m);
        Inconsistencias->Execute();
        Inconsistencias->Clear();
        return false;
    }
    if (!TfrProcesso_Empresa_Padrao_VEK::PodeIniciarProcesso()) return false;

    // Comes after the field checks and the base's own check, so a run that would be refused anyway
    // does not create a store or install a certificate.
    VerificaCertificado(empresa);
    DbContext& db = Servico<DbContext>();
    FCodQTZ = TConsultaEmpresaGuias::CodigoVEKReport(db, empresa);
    // The missing report code ends a task, but a person's run continues with the finding listed at
    // its end.
    if (AlgumVEKReport() && FCodQTZ == 0) {
        const std::string texto = "Empresa " + codigo + " não está configurada para usar o Vek Report!";
        pGravaLog(texto);
        FInconsistencia.push_back(texto);
        if (Automatico()) FSemafaroServico = true;
    }
    if (AlgumEmail()) {
        // The e-mail lookup gets a calendar month, so an annual run uses December: 2024 gives
        // 202412, and not the 202413 used as its period.
        const int competencia = Anual() ? edCompetencia->GetData().Year() * 100 + 12 : edCompetencia->GetData().GetAnoMes();
        // Unlike the report check, a missing e-mail does not set the signal, so a task still goes
        // on and the text remains among its inconsistencies.
        if (TConsultaEmpresaGuias::EmailEmVigor(db, empresa, competencia).empty()) {
            const std::string texto = "Empresa " + codigo + " não possui e-mail informado!";
            pGravaLog(texto);
            FInconsistencia.push_back(texto);
        }
    }
    // unattended, a run that cannot reach the portal with the company's certificate ends here,
    // with what was found as its error
    if (Automatico() && FSemafaroServico) {
        for (const std::string& m : FInconsistencia) LogTolve(m);
        FLastError = FInconsistencia.empty() ? std::string() : FInconsistencia.front();
        throw Error(FLastError);
    }
    return true;
}

// A person's run returns at once. A task stays here, pumping the application's events, until the
// final step sets the signal or the limit passes.
void TfrProcessoDCTFWeb::ChamaProcesso() {
    if (!Automatico()) return;
    const std::string texto = Host().Setting("dctfweb.tempo_limite_segundos");
    // Accepts one to six digits, which keeps std::stoi from throwing or overflowing. "45" gives 45
    // seconds; an empty text, "5m" or "1234567" give the default of 300.
    const int segundos = !texto.empty() && OnlyDigits(texto) == texto && texto.size() < 7 ? std::stoi(texto) : kTempoLimitePadraoSegundos;
    // The steady clock keeps the limit correct even if the system time is changed during the wait.
    const auto limite = std::chrono::steady_clock::now() + std::chrono::seconds(segundos);
    TApplication* app = Application();
    while (!FSemafaroServico) {
        if (std::chrono::steady_clock::now() > limite) {
            // The same text is kept as the last error and thrown, so it is available both to code
            // that reads FLastError and to code that catches the exception.
            FLastError = kTimeOut;
            throw Error(kTimeOut);
        }
        // what the embedded browser posted reaches the screen; never a wait that holds the loop
        if (app != nullptr) app->KeepAlive();
        std::this_thread::sleep_for(std::chrono::milliseconds(kEsperaMs));
    }
}

// The certificate is dealt with before the base finishes the process. When the final step has
// already released it, the call here has nothing left to remove.
void TfrProcessoDCTFWeb::FimProcesso() {
    // an unattended run and a run that ended do not keep the certificate; a run still waiting
    // for the embedded browser removes it at its end
    if (FSemafaroServico || Automatico()) TerminaCertificado();
    TfrProcesso_Empresa_Padrao_VEK::FimProcesso();
}

}  // namespace pm
