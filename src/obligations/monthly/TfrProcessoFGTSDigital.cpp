/*
 * Drives a navigation robot that fetches FGTS Digital guides, month by month for a company or one
 * termination at a time, and passes on the results. A run needs this order: PodeIniciarProcesso
 * checks the choices and installs the certificate in a temporary store, InicioProcesso resets the
 * run, SelectProcesso fills linhas_, ChamaProcesso walks it, and FimProcesso finishes and removes
 * the store. FMensal chooses the branch and must follow cbTpDebitos. Failures go to
 * Inconsistencias, to the audit log through FLogProcesso and, in automatic runs, to
 * FListErroInconsTolve.
 */
#include "obligations/monthly/TfrProcessoFGTSDigital.h"

#include <signal.h>
#include <unistd.h>

#include <cerrno>

#include <chrono>
#include <ctime>
#include <thread>

#include "obligations/monthly/ClassesFGTSDigital.h"
#include "obligations/monthly/TConsultaEmpresaGuias.h"
#include "obligations/monthly/TConsultaFGTSDigital.h"
#include "obligations/monthly/ILeitorGuiaFGTS.h"
#include "obligations/monthly/LojasCertificados.h"
#include "obligations/monthly/TLeitorGuiaFGTSPdf.h"
#include "obligations/monthly/TParametrosEnvioFGTSDigital.h"
#include "obligations/monthly/TRetornoFGTSDigital.h"
#include "platform/core/CpfCnpj.h"
#include "platform/core/Error.h"
#include "platform/core/Texts.h"
#include "platform/db/DbContext.h"
#include "platform/db/DbRows.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/TCheckBox.h"
#include "platform/ui/TComboBox.h"
#include "platform/ui/TEdit_Competencia_VEK.h"
#include "platform/ui/TEdit_Date_Padrao_VEK.h"
#include "platform/ui/TEdit_Diretorio_Padrao_VEK.h"
#include "platform/ui/TGroupBox.h"
#include "platform/ui/TLabel.h"
#include "platform/ui/TMenuItem.h"
#include "platform/ui/TProgressBar.h"
#include "platform/ui/TToolButton.h"
#include "platform/vekcontrols/TEdit_Codigo_Search_VEK.h"
#include "platform/vekcontrols/TInconsistencias_VEK.h"
#include "platform/vekcontrols/TListaObj.h"
#include "platform/vekcontrols/TLogEvent.h"
#include "platform/vekcontrols/TPackages_Padrao_VEK.h"
#include "platform/vekcontrols/TSelecaoCodigos.h"
#include "platform/veklink/PastaPrograma.h"
#include "platform/veklink/PerfilAcesso.h"
#include "platform/veklink/TCADCERTIFICADOMGR.h"
#include "platform/veklink/TGestaoCertificados.h"
#include "platform/veklink/IUrlOpener.h"
#include "platform/veklink/THostContext.h"

namespace pm {

namespace fs = std::filesystem;

namespace {

// Filed as a warning when another delivery is chosen and as an error when the portal is the sole
// one.
constexpr const char* kMsgEmpresaSemVEKReport =
    "Empresa não está configurada para usar o Vek Report! Portanto não realizado o envio!";


// Gives local time to the second as 14 digits, such as 20250310142233, which with the closing zero
// takes 15 of the 16 bytes. Two calls in the same second give the same text, so the folder names
// built from it also carry a process id or a counter.
std::string CarimboDataHora() {
    const std::time_t agora = std::time(nullptr);
    std::tm tm{};
    localtime_r(&agora, &tm);
    char texto[16];
    std::strftime(texto, sizeof texto, "%Y%m%d%H%M%S", &tm);
    return texto;
}

}  // namespace

TfrProcessoFGTSDigital::TfrProcessoFGTSDigital(TComponent* owner)
    : TfrProcesso_Empresa_Padrao_VEK(owner), leitorGuia_(std::make_unique<TLeitorGuiaFGTSPdf>()) {
    SetCaption(kCaption);
    // One company per run: FDocumentoCertificado has room for a single certificate, and the log
    // button and the termination lookup read the field as one integer.
    edCODEMP->SetMultiSelecao(false);
    lbTpDebitos = Add<TLabel>("lbTpDebitos");
    lbTpDebitos->SetCaption("Apuração:");
    cbTpDebitos = Add<TComboBox>("cbTpDebitos");
    cbTpDebitos->SetStyle(TComboBoxStyle::csDropDownList);
    // the kinds are there before the screen is shown: a task drives it unseen
    cbTpDebitos->Items().Add("Mensal");
    // The position matters: the code takes index 1 as termination and any other index, even no
    // selection, as monthly.
    cbTpDebitos->Items().Add("Rescisório");
    gbMensal = Add<TGroupBox>("gbMensal");
    gbMensal->SetCaption("Mensal");
    lbRefIni = Add<TLabel>("lbRefIni", gbMensal);
    lbRefIni->SetCaption("Início:");
    edRefIni = Add<TEdit_Competencia_VEK>("edRefIni", gbMensal);
    lbRefFim = Add<TLabel>("lbRefFim", gbMensal);
    lbRefFim->SetCaption("Fim:");
    edRefFim = Add<TEdit_Competencia_VEK>("edRefFim", gbMensal);
    gbRescisorio = Add<TGroupBox>("gbRescisorio");
    gbRescisorio->SetCaption("Rescisório");
    lbDataIni = Add<TLabel>("lbDataIni", gbRescisorio);
    lbDataIni->SetCaption("Início:");
    edDataIni = Add<TEdit_Date_Padrao_VEK>("edDataIni", gbRescisorio);
    lbDataFim = Add<TLabel>("lbDataFim", gbRescisorio);
    lbDataFim->SetCaption("Fim:");
    edDataFim = Add<TEdit_Date_Padrao_VEK>("edDataFim", gbRescisorio);
    ckDataGuiaEmAtraso = Add<TCheckBox>("ckDataGuiaEmAtraso", gbRescisorio);
    ckDataGuiaEmAtraso->SetCaption("Pagamento da guia em atraso:");
    edDataVencimentoGuia = Add<TEdit_Date_Padrao_VEK>("edDataVencimentoGuia", gbRescisorio);
    // The due date may stay blank; the termination run then sends a default TDateTime_VEK.
    edDataVencimentoGuia->SetAceitaVazio(true);
    lbCODCOL = Add<TLabel>("lbCODCOL");
    lbCODCOL->SetCaption("Colaborador:");
    edCODCOL = Add<TEdit_Codigo_Search_VEK>("edCODCOL");
    edCODCOL->SetPesquisa("VW_KPX_EMP_TCOLCON_CAD", "BDCODCOL", "BDNOMCOL");
    edCODCOL->SetMasterEdit(edCODEMP);
    edCODCOL->SetMultiSelecao(true);
    edCODCOL->SetHint("|F11 - Selecionar, Ctrl + F11 - Tira seleção");
    gbGUIA = Add<TGroupBox>("gbGUIA");
    gbGUIA->SetCaption("Guia");
    ckFGTS_Baixar = Add<TCheckBox>("ckFGTS_Baixar", gbGUIA);
    ckFGTS_Baixar->SetCaption("Download");
    ckFGTS_VEKReport = Add<TCheckBox>("ckFGTS_VEKReport", gbGUIA);
    ckFGTS_VEKReport->SetCaption("Publicar no Vek Report");
    ckFGTS_Email = Add<TCheckBox>("ckFGTS_Email", gbGUIA);
    ckFGTS_Email->SetCaption("Enviar por e-mail");
    gbConfiguracoes = Add<TGroupBox>("gbConfiguracoes");
    gbConfiguracoes->SetCaption("Configurações adicionais");
    ckVEKReportEnviaEmail = Add<TCheckBox>("ckVEKReportEnviaEmail", gbConfiguracoes);
    ckVEKReportEnviaEmail->SetCaption("Enviar e-mail sobre o envio do Vek Report");
    ckVisualizarPDFs = Add<TCheckBox>("ckVisualizarPDFs", gbConfiguracoes);
    ckVisualizarPDFs->SetCaption("Visualizar guia após a baixa");
    lbDiretorio = Add<TLabel>("lbDiretorio");
    lbDiretorio->SetCaption("Diretório:");
    edDiretorio = Add<TEdit_Diretorio_Padrao_VEK>("edDiretorio");
    edDiretorio->SetMaxLength(1000);
    pbProgresso = Add<TProgressBar>("pbProgresso");
    lbProcessamento = Add<TLabel>("lbProcessamento");
    lbProcessamento->SetCaption("Aguarde...");
    spLog = Add<TSpeedButton>("spLog");
    spLog->SetCaption("Log");
    spLog->SetHint("Veja o log interno deste processo...");
    spNavFGTS = Add<TSpeedButton>("spNavFGTS");
    spNavFGTS->SetCaption("Navegação 2025");
    spNavFGTS->SetVisible(false);
    mi2024 = Add<TMenuItem>("mi2024");
    mi2024->SetCaption("Navegação 2024");
    mi2025 = Add<TMenuItem>("mi2025");
    mi2025->SetCaption("Navegação 2025");
    // CarregaNavegacao turns this tick into FVersaoNAV = 1 when the screen is shown.
    mi2025->SetChecked(true);
    spConsulta->SetVisible(false);
    tbSeparadorConsulta->SetVisible(false);
    FLogEvent->SetTipoAcao(taProcesso);
    FLogEvent->GravarLog(true);

    // The kind, the two delivery boxes and the company field share one method that recomputes the
    // dependent states, so the rules stay in one place.
    cbTpDebitos->OnChange = [this](TObject*) { pControlaEnabledCamposEGrupos(); };
    ckFGTS_Baixar->OnClick = [this](TObject*) { pControlaEnabledCamposEGrupos(); };
    ckFGTS_VEKReport->OnClick = [this](TObject*) { pControlaEnabledCamposEGrupos(); };
    // Unticking also erases the date, so that a date typed earlier does not reach the job as its
    // due date.
    ckDataGuiaEmAtraso->OnClick = [this](TObject*) {
        edDataVencimentoGuia->SetEnabled(ckDataGuiaEmAtraso->Checked());
        if (!ckDataGuiaEmAtraso->Checked()) edDataVencimentoGuia->SetText("");
    };
    edCODEMP->OnExit = [this](TObject*) { pControlaEnabledCamposEGrupos(); };
    spLog->OnClick = [this](TObject*) {
        TListaObj lista;
        // the audit log keeps the table and the screen by name
        lista.AddString("KQX_EMP_TCONFERENCIA_FOLHA");
        lista.AddString(ClassName());
        lista.AddInteger(edCODEMP->ValorInteger());
        TPackages_Padrao_VEK::CarregaFormParams("TfrConsultaLogEvent", this, lista);
    };
    // The result is ignored here: leaving the field just fills or frees the dates. The same check
    // refuses the run in VerificaAntesDoProcesso.
    edCODCOL->OnExit = [this](TObject*) { pValidacaoCampoEdColCon(); };
    // The two items exclude each other by hand, and FVersaoNAV changes at once because FormShow is
    // where the ticks are read back.
    mi2024->OnClick = [this](TObject*) {
        mi2024->SetChecked(true);
        mi2025->SetChecked(false);
        FVersaoNAV = 0;
    };
    mi2025->OnClick = [this](TObject*) {
        mi2025->SetChecked(true);
        mi2024->SetChecked(false);
        FVersaoNAV = 1;
    };
    pZeraCampos();
}

TfrProcessoFGTSDigital::~TfrProcessoFGTSDigital() = default;

// Takes ownership and destroys the reader set before, which at first is the PDF one made in the
// constructor.
void TfrProcessoFGTSDigital::SetLeitorGuia(std::unique_ptr<ILeitorGuiaFGTS> leitor) { leitorGuia_ = std::move(leitor); }

void TfrProcessoFGTSDigital::pZeraCampos() {
    edRefIni->SetText("");
    edRefFim->SetText("");
    pbProgresso->SetVisible(false);
    lbProcessamento->SetVisible(false);
}

void TfrProcessoFGTSDigital::FormShow() {
    TfrProcesso_Empresa_Padrao_VEK::FormShow();
    // Monthly is the starting kind. It must be chosen before pControlaEnabledCamposEGrupos below,
    // which derives FMensal from it.
    cbTpDebitos->SetItemIndex(0);
    // A directory already filled in is kept; the home folder is proposed for an empty field, and
    // nothing when HOME is unset or blank.
    if (edDiretorio->Text().empty()) {
        if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0') edDiretorio->SetText(std::string(home) + "/");
    }
    pControlaEnabledCamposEGrupos();
    CarregaNavegacao();
}

// Finds the version by the year in each caption, not by the item, so changing a caption changes
// the result. The first ticked item wins. If both captions hold their year and neither is ticked,
// FVersaoNAV keeps its value.
void TfrProcessoFGTSDigital::CarregaNavegacao() {
    for (TMenuItem* item : {mi2024, mi2025}) {
        if (item->Caption().find("2024") != std::string::npos) {
            if (item->Checked()) {
                FVersaoNAV = 0;
                return;
            }
        } else if (item->Caption().find("2025") != std::string::npos) {
            if (item->Checked()) {
                FVersaoNAV = 1;
                return;
            }
        } else {
            FVersaoNAV = -1;
        }
    }
}

// Recomputes FMensal, then enables one group and empties the fields of the other kind, so that
// leftovers of a kind no longer chosen do not reach the filter or the job.
void TfrProcessoFGTSDigital::pControlaEnabledCamposEGrupos() {
    FMensal = cbTpDebitos->ItemIndex() != 1;
    if (!FMensal) {
        gbMensal->SetEnabled(false);
        gbRescisorio->SetEnabled(true);
        edCODCOL->SetEnabled(true);
        ckDataGuiaEmAtraso->SetChecked(false);
        edDataVencimentoGuia->SetEnabled(false);
        edRefIni->SetText("");
        edRefFim->SetText("");
    } else {
        // The current month is proposed when both references are blank. Switching to termination
        // blanks them, so coming back to monthly proposes it again; a range with one end typed is
        // left alone.
        if (edRefIni->IsEmpty() && edRefFim->IsEmpty()) {
            const int mes = Host().DataAtual().GetAnoMes();
            edRefIni->SetData_AnoMesBD(mes);
            edRefFim->SetData_AnoMesBD(mes);
        }
        gbMensal->SetEnabled(true);
        gbRescisorio->SetEnabled(false);
        edCODCOL->SetEnabled(false);
        ckDataGuiaEmAtraso->SetChecked(false);
        edDataVencimentoGuia->SetEnabled(false);
        edCODCOL->SetText("");
        edDataIni->SetText("");
        edDataFim->SetText("");
        edDataVencimentoGuia->SetText("");
    }
    ckVisualizarPDFs->SetEnabled(ckFGTS_Baixar->Checked());
    // An option that depends on a delivery is unticked with it, since a disabled box could
    // otherwise stay ticked and still count.
    if (!ckFGTS_Baixar->Checked()) ckVisualizarPDFs->SetChecked(false);
    ckVEKReportEnviaEmail->SetEnabled(ckFGTS_VEKReport->Checked());
    if (!ckFGTS_VEKReport->Checked()) ckVEKReportEnviaEmail->SetChecked(false);
    // Comes last because it relies on the FMensal set above and may lock the termination dates
    // again for a single employee.
    pValidacaoCampoEdColCon();
}

// For a termination run of one employee, fetches the termination date, writes it in both date
// fields and locks them. Returns false in one case: a single employee without a termination.
// Monthly runs, several employees or a missing company give true, the last two with the dates left
// open.
bool TfrProcessoFGTSDigital::pValidacaoCampoEdColCon() {
    if (FMensal) return true;
    const std::optional<TSelecaoCodigos> selecao = TSelecaoCodigos::Le(edCODCOL->Text());
    // Text that cannot be read as a selection gives an empty list, which below counts as no single
    // employee.
    const std::vector<int> codigos = selecao ? edCODCOL->SelecaoCadastrada() : std::vector<int>{};
    // The text is tested as well as the count: "15" is one employee, while "10-15" is a range even
    // if just one code in it is registered, and so keeps its dates open.
    const bool umSo = codigos.size() == 1 && Trim(edCODCOL->Text()).find_first_of(";-") == std::string::npos;
    if (!umSo || Trim(edCODEMP->Text()).empty()) {
        edDataIni->SetEnabled(true);
        edDataFim->SetEnabled(true);
        return true;
    }
    const int empresa = edCODEMP->ValorInteger();
    const std::string consulta = std::to_string(empresa) + ";" + std::to_string(codigos.front());
    const std::optional<TDateTime_VEK> rescisao = TConsultaFGTSDigital::DataRescisao(Servico<DbContext>(), empresa, codigos.front());
    // Records the last pair looked up, for example "3;15" for company 3 and employee 15, whether
    // or not a termination was found.
    FControlaSeConsultaRescisao = consulta;
    if (!rescisao) {
        if (!Automatico()) DlgInfOk(this, "Não há lançamento de rescisão para o colaborador selecionado! ");
        edDataIni->SetEnabled(true);
        edDataFim->SetEnabled(true);
        if (edCODCOL->CanFocus()) edCODCOL->SetFocus();
        return false;
    }
    // Start and end get the same day, so the range covers exactly this termination.
    edDataIni->SetData(*rescisao);
    edDataFim->SetData(*rescisao);
    edDataIni->SetEnabled(false);
    edDataFim->SetEnabled(false);
    return true;
}

// Checks the range of the current kind. Equal ends are accepted, so a single month or day is
// valid. One message serves for blank, invalid and inverted values; an automatic run shows no
// dialog and gets just the false.
bool TfrProcessoFGTSDigital::fDatasOuRefValidas() {
    bool valido;
    if (FMensal) {
        // The blank and validity tests come first so that the comparison reads two usable values.
        // Year and month are compared as one number, so 202412 comes before 202501.
        valido = !edRefIni->IsEmpty() && !edRefFim->IsEmpty() && edRefIni->ValidaData() && edRefFim->ValidaData() &&
                 edRefIni->GetData_AnoMesBD() <= edRefFim->GetData_AnoMesBD();
    } else {
        valido = !edDataIni->IsEmpty() && !edDataFim->IsEmpty() && edDataIni->ValidaData() && edDataFim->ValidaData() &&
                 edDataIni->GetData().ToInt() <= edDataFim->GetData().ToInt();
    }
    if (!valido && !Automatico())
        DlgInfOk(this, std::string("A ") + (FMensal ? "referência" : "data") + " inicial deve ser menor ou igual a final!");
    return valido;
}

// Builds the group a message is filed under: the company line and, if there is one, a second line
// after a line break. Company 3 named ABC with "Diretório: " and prErroEmpresa gives "Empresa: 3 -
// ABC" and then "Diretório: ". Without that flag, FMensal decides whether the second text is a
// reference or an employee, and an empty one leaves the company line alone.
std::string TfrProcessoFGTSDigital::GetArrayFKInconsistencia(int empresa, const std::string& nome, const std::string& segundo,
                                                             bool prErroEmpresa, const std::string& nomeColaborador) const {
    const std::string primeiro = "Empresa: " + std::to_string(empresa) + " - " + nome;
    std::string nivel;
    if (prErroEmpresa) nivel = segundo;
    else if (segundo.empty()) nivel.clear();
    else if (FMensal) nivel = "Referência: " + segundo;
    else nivel = "Colaborador: " + segundo + " - " + nomeColaborador;
    return nivel.empty() ? primeiro : primeiro + "\n" + nivel;
}

void TfrProcessoFGTSDigital::Mensagem(TTipoInconsistencia tipo, std::string texto, std::string grupo) {
    TItemInconsistencia i;
    i.tipo = tipo;
    i.texto = std::move(texto);
    // An empty group falls back to grupoPadrao_, which is what callers passing {} rely on.
    i.grupo = grupo.empty() ? grupoPadrao_ : std::move(grupo);
    Inconsistencias->Add(std::move(i));
}

// Does nothing when a person runs the screen. In an automatic run, one entry here is enough for
// FimProcesso to set FTemInconscistencias.
void TfrProcessoFGTSDigital::ErroTolve(const std::string& texto) {
    if (Automatico()) FListErroInconsTolve.push_back(texto);
}

// With zera the other arguments are ignored and the bar returns to 0 of 100. Otherwise the maximum
// is set before the position.
void TfrProcessoFGTSDigital::pAtualizaBarraProgressao(bool zera, int posicao, const std::string& texto, int maximo) {
    pbProgresso->SetVisible(true);
    lbProcessamento->SetVisible(true);
    if (zera) {
        pbProgresso->SetMax(100);
        pbProgresso->SetPosition(0);
        lbProcessamento->SetCaption("Aguarde...");
        return;
    }
    pbProgresso->SetMax(maximo);
    // The cap is needed because a stopped monthly run can ask for one step beyond the maximum.
    pbProgresso->SetPosition(std::min(posicao, maximo));
    lbProcessamento->SetCaption(texto);
}

// Finds the company's certificate, refuses a missing or expired one, and installs it in the run's
// store unless it is already there. It sets resultado to false on failure and leaves it alone on
// success, so the failure of an earlier company is not lost.
void TfrProcessoFGTSDigital::VerificaCertificado(int empresa, const std::string& nome, bool& resultado) {
    const std::string grupo = GetArrayFKInconsistencia(empresa, nome, "Certificado: ", true);
    // Reports one failure in both places. The "Erro: " prefix goes just to the automatic list, not
    // to the message on screen.
    const auto erro = [&](const std::string& texto, bool prefixo = false) {
        Mensagem(TTipoInconsistencia::Erro, texto, grupo);
        ErroTolve(prefixo ? "Erro: " + texto : texto);
        resultado = false;
    };
    TCADCERTIFICADOMGR mgr(Servico<DbContext>(), Host());
    std::optional<TCADCERTIFICADOMGR::TCertificadoEmpresa> certificado;
    try {
        // A certificate registered for FGTS Digital takes precedence; the eSocial one is the
        // fallback.
        certificado = mgr.GetCertificadoPorEmpresa(empresa, TCADCERTIFICADOMGR::kFinalidadeFGTSDigital, 0);
        if (!certificado) certificado = mgr.GetCertificadoPorEmpresa(empresa, TCADCERTIFICADOMGR::kFinalidadeESocial, 0);
    } catch (const Error& e) {
        // a password kept under another installation's key: the person registers it again
        return erro(e.what());
    }
    if (!certificado) return erro("Empresa não possui certificado digital vinculado para o eSocial, verifique!");
    if (certificado->Vencido(Host().DataAtual()))
        return erro("O certificado digital vinculado para o eSocial desta empresa encontra-se vencido, verifique!");
    // Compared by digits, so punctuation in the stored document does not cause a second
    // installation.
    const std::string digitos = OnlyDigits(certificado->documento);
    // The store is created at the first certificate that needs it and reused afterwards. Abandoned
    // stores are removed before this run's folder is named; the process id and the time keep it
    // apart from the folder of another running process.
    if (!certificados_) {
        RemoveLojasAbandonadas(PastaPrograma(Host()) / "temp");
        certificados_ = std::make_unique<TGestaoCertificados>(PastaPrograma(Host()) / "temp" /
                                                              ("Certificados_" + std::to_string(::getpid()) + "_" + CarimboDataHora()));
    }
    bool instalado = false;
    for (const auto& c : certificados_->CarregaListaCertificados()) {
        if (OnlyDigits(c.documento) == digitos) instalado = true;
    }
    if (!instalado) {
        // Installation needs the PFX content, so a certificate registered without it is refused
        // unless the store already holds it.
        if (certificado->pfxBase64.empty())
            return erro("Certificado digital vinculado a empresa, não encontrado, é necessário o arquivo PFX para instalação!", true);
        FImpressaoCert = certificados_->fInstalaCert_ArqPFXBase64(certificado->pfxBase64, certificado->senha);
        // An empty result is how a failed installation shows itself.
        if (FImpressaoCert.empty()) return erro("Não foi possível instalar o certificado digital vinculado a empresa, verifique!");
    }
    // Reached after the checks above have passed. RetornaTipoPerfil and ConfiguraJob read this
    // value, so they depend on the check having run first.
    FDocumentoCertificado = digitos;
}

// Releases the certificate store when a check throws, then lets the error go on to the caller.
// Refusals that do not throw release it inside VerificaAntesDoProcesso.
bool TfrProcessoFGTSDigital::PodeIniciarProcesso() {
    try {
        return VerificaAntesDoProcesso();
    } catch (...) {
        certificados_.reset();  // a check that failed ends the run: its certificate goes
        throw;
    }
}

// Collects as many problems as it can before refusing: certificates and portal codes are checked
// for the companies found, and only if all is well so far do the dates, deliveries and directory
// follow. Whoever adds a new way out after the certificate check must release certificados_ there
// too.
bool TfrProcessoFGTSDigital::VerificaAntesDoProcesso() {
    FCodQTZ = 0;
    FMensal = cbTpDebitos->ItemIndex() != 1;
    FListaArqVizualizar.clear();
    FListaArqEmail.clear();
    bool resultado = TfrProcesso_Empresa_Padrao_VEK::PodeIniciarProcesso();
    // Cleared after the base's own check and before the first message of this one, so the list
    // shown on refusal belongs to this attempt.
    Inconsistencias->Clear();
    FListaEmpNaoConfVEKReport.clear();
    FLogProcesso.clear();
    FJaMostrouInconscistencia = false;
    if (!resultado) return false;
    if (Trim(edCODEMP->Text()).empty()) {
        DlgInfOk(this, "Informe a empresa!");
        if (edCODEMP->CanFocus()) edCODEMP->SetFocus();
        return false;
    }
    DbContext& db = Servico<DbContext>();
    const DbRows empresas = TConsultaFGTSDigital::EmpresasComNome(db, Host().DataAtual().GetAnoMes(), edCODEMP->Selecao());
    // other deliveries go on for a company the portal does not know
    const bool outras = ckFGTS_Baixar->Checked() || ckFGTS_Email->Checked() || FUsaEmailEscritorio;
    for (const DbRow& e : empresas.rows) {
        const int empresa = e[0].AsInt32();
        const std::string nome = e[1].AsString();
        // The loop goes on after a failure, so the person sees the problems together instead of
        // one per attempt.
        VerificaCertificado(empresa, nome, resultado);
        if (ckFGTS_VEKReport->Checked()) {
            const int codigo = TConsultaEmpresaGuias::CodigoVEKReport(db, empresa);
            // Keeps the first code that is not zero: codes 0, 12 and 7 leave 12.
            if (FCodQTZ == 0) FCodQTZ = codigo;
            if (codigo == 0) {
                FListaEmpNaoConfVEKReport.push_back(std::to_string(empresa));
                // With another delivery chosen, a company without a portal code is a warning and
                // the run goes on. If the portal is the only delivery there is nothing left to do,
                // so it is an error.
                if (outras) {
                    Mensagem(TTipoInconsistencia::Atencao, kMsgEmpresaSemVEKReport,
                             GetArrayFKInconsistencia(empresa, nome, "Vek Report: ", true));
                    ErroTolve(kMsgEmpresaSemVEKReport);
                } else {
                    Mensagem(TTipoInconsistencia::Erro, kMsgEmpresaSemVEKReport,
                             GetArrayFKInconsistencia(empresa, nome, "Vek Report", true));
                    ErroTolve("Erro: " + std::string(kMsgEmpresaSemVEKReport));
                    resultado = false;
                }
            }
        }
    }
    if (empresas.rows.empty()) {
        Mensagem(TTipoInconsistencia::Erro, "Empresa não cadastrada!", "Empresa: " + std::string(Trim(edCODEMP->Text())));
        resultado = false;
    }
    if (resultado && !fDatasOuRefValidas()) {
        TEdit* foco = FMensal ? static_cast<TEdit*>(edRefIni) : static_cast<TEdit*>(edDataIni);
        if (foco->CanFocus()) foco->SetFocus();
        resultado = false;
    }
    // FUsaEmailEscritorio counts as a delivery of its own, so a run with the three boxes unticked
    // is accepted when it is set.
    if (resultado && !ckFGTS_Baixar->Checked() && !ckFGTS_VEKReport->Checked() && !ckFGTS_Email->Checked() && !FUsaEmailEscritorio) {
        if (!Automatico()) DlgInfOk(this, "Processo não realizado!");
        Mensagem(TTipoInconsistencia::Informativo,
                 "Deve ser selecionada uma das opções:  -Download   -Publicar no Vek Report   -Enviar por e-mail", {});
        resultado = false;
    }
    if (resultado && ckFGTS_Baixar->Checked()) {
        const int empresa = empresas.rows.empty() ? 0 : empresas.rows.front()[0].AsInt32();
        const std::string nome = empresas.rows.empty() ? std::string() : empresas.rows.front()[1].AsString();
        std::string pasta(Trim(edDiretorio->Text()));
        const TComponent* dono = Owner();
        // Only a screen owned by the automatic task gets a default folder, created on demand. A
        // person who leaves the field blank is asked for one below.
        if (pasta.empty() && dono != nullptr && dono->ClassName() == kTarefaAutomatica) {
            const fs::path tolve = PastaPrograma(Host()) / "Tolve";
            fs::create_directories(tolve);
            pasta = tolve.string();
        }
        const std::string grupo = GetArrayFKInconsistencia(empresa, nome, "Diretório: ", true);
        if (pasta.empty()) {
            Mensagem(TTipoInconsistencia::Erro, "Informe o diretório para salvar os arquivos!", grupo);
            if (edDiretorio->CanFocus()) edDiretorio->SetFocus();
            resultado = false;
        } else {
            // The slash is added and written back to the field, so later readers of edDiretorio
            // can append a file name directly.
            if (pasta.back() != '/') pasta += '/';
            edDiretorio->SetText(pasta);
            // With the error code, a path that cannot be examined counts as not being a directory
            // instead of throwing.
            std::error_code ec;
            if (!fs::is_directory(pasta, ec)) {
                Mensagem(TTipoInconsistencia::Erro, "O diretório informado não existe!", grupo);
                if (edDiretorio->CanFocus()) edDiretorio->SetFocus();
                resultado = false;
            }
        }
    }
    if (!resultado) {
        // a refused run ends here: the certificate installed for it goes now
        certificados_.reset();
        // Set before the list is shown, so the flag is already up while Execute runs.
        FJaMostrouInconscistencia = true;
        Inconsistencias->Execute();
        return false;
    }
    // Runs after the other checks because it may write and lock the dates. It gives its own
    // message, so the list is not shown here, but the store still has to go.
    if (!pValidacaoCampoEdColCon()) {
        certificados_.reset();
        return false;
    }
    return true;
}

void TfrProcessoFGTSDigital::InicioProcesso() {
    // what the checks filed (warnings of a run that goes on) stays with the run's messages
    std::vector<TItemInconsistencia> daVerificacao;
    // Copied before the base call and added back after it, so the warnings survive whatever the
    // base does to the list.
    for (int i = 0; i < Inconsistencias->Count(); ++i) daVerificacao.push_back(Inconsistencias->Items(i));
    TfrProcesso_Empresa_Padrao_VEK::InicioProcesso();
    for (TItemInconsistencia& item : daVerificacao) Inconsistencias->Add(std::move(item));
    // An automatic run takes the month of the final reference, so March 2025 gives 1 March 2025. A
    // reference already set is kept, and a termination run, whose reference fields are blank,
    // leaves it empty.
    if (Automatico() && FReferenciaTolve.IsEmpty() && !edRefFim->IsEmpty()) FReferenciaTolve = edRefFim->GetData().FirstDayOfMonth();
    FTemInconscistencias = false;
    // These are positions in linhas_, so those of an earlier run must not outlive its rows.
    rescisoesBaixadas_.clear();
}

TConsultaFGTSDigital::Filtro TfrProcessoFGTSDigital::Filtro() const {
    TConsultaFGTSDigital::Filtro f;
    // The host's reference month wins; zero means there is none, and the current month is used.
    f.competencia = Host().GetRefMicro() != 0 ? Host().GetRefMicro() : Host().DataAtual().GetAnoMes();
    f.empresas = edCODEMP->Selecao();
    f.colaboradores = edCODCOL->Selecao();
    f.dataInicial = edDataIni->GetData();
    f.dataFinal = edDataFim->GetData();
    return f;
}

// Copies one query row into a TLinha. Columns are read by name, so their order in the query does
// not matter.
TfrProcessoFGTSDigital::TLinha TfrProcessoFGTSDigital::LeLinha(const DbRows& rows, size_t i, bool mensal) {
    TLinha l;
    const auto col = [&](const char* nome) -> const DbValue& { return rows.At(i, nome); };
    l.empresa = col("BDCODEMP").AsInt32();
    l.cnpj = col("BDCNPJEMP").AsString();
    l.nomeEmpresa = col("BDNOMEMP").AsString();
    l.codigoMatriz = col("BDCODMATRIZ").AsInt32();
    l.cnpjMatriz = col("BDCNPJMATRIZ").AsString();
    // The monthly query is read for its company columns alone; the employee fields keep their
    // defaults.
    if (mensal) return l;
    // A null reference becomes 198912, so job.FRefEmissao still receives a number.
    l.referenciaRescisao = col("BDREFRESCISAO").IsNull() ? 198912 : col("BDREFRESCISAO").AsInt32();
    l.colaborador = col("BDCODCOL").AsInt32();
    l.matricula = col("BDMATRICULA").AsString();
    l.cpf = col("BDCPFCOL").AsString();
    l.dataRescisao = col("BDDATARESCISAO").AsDate();
    l.grrf = col("BDGRRFPRES").AsInt32();
    l.nomeColaborador = col("BDNOMCOL").AsString();
    l.calcFGTSMesAnt = col("BDCALCFGTSMESANT").AsString();
    return l;
}

void TfrProcessoFGTSDigital::SelectProcesso() {
    TfrProcesso_Empresa_Padrao_VEK::SelectProcesso();
    // Read again so that the query, the row layout and the later branches agree on the same kind.
    FMensal = cbTpDebitos->ItemIndex() != 1;
    const DbRows rows = FMensal ? TConsultaFGTSDigital::EmpresasMensal(Servico<DbContext>(), Filtro())
                                : TConsultaFGTSDigital::Rescisoes(Servico<DbContext>(), Filtro());
    linhas_.clear();
    for (size_t i = 0; i < rows.rows.size(); ++i) linhas_.push_back(LeLinha(rows, i, FMensal));
    linhaAtual_ = 0;
}

void TfrProcessoFGTSDigital::ChamaProcesso() {
    // Processo is still called once when there are no rows, because it is the one that tells the
    // person so.
    if (linhas_.empty()) {
        Processo();
        return;
    }
    // The index is a member because Processo takes no argument and reads its row through it.
    // Cancelling is noticed between rows.
    for (linhaAtual_ = 0; linhaAtual_ < linhas_.size() && !Cancelado(); ++linhaAtual_) {
        // a row that fails is an error of that row: the others go on, and the end says the run had errors
        try {
            Processo();
        } catch (const Error& e) {
            const TLinha& l = linhas_[linhaAtual_];
            Mensagem(TTipoInconsistencia::Erro, e.what(),
                     GetArrayFKInconsistencia(l.empresa, l.nomeEmpresa, FMensal ? std::string() : std::to_string(l.colaborador),
                                              false, l.nomeColaborador));
            ErroTolve(e.what());
        }
    }
    // After three rows the loop leaves the index at 3; it is put back to 2 so that it points at a
    // real row again.
    linhaAtual_ = linhas_.empty() ? 0 : linhas_.size() - 1;
}

void TfrProcessoFGTSDigital::Processo() {
    if (linhas_.empty()) {
        if (!Automatico()) DlgInfOk(this, "Não a dados a serem processados!");
        return;
    }
    // A new job for each row, so no setting passes from one company or employee to the next.
    TParametrosEnvioFGTSDigital job(Host());
    if (FMensal) pChamaProcessoOrloMensal(job, linhas_[linhaAtual_]);
    else pChamaProcessoOrloRescisorio(job, linhas_[linhaAtual_], static_cast<int>(linhaAtual_) + 1);
}

std::string TfrProcessoFGTSDigital::NovaPastaExecucao() {
    // one folder per robot run: two runs in the same second must not see each other's guides
    const std::string tid = std::to_string(std::hash<std::thread::id>{}(std::this_thread::get_id()) % 100000);
    // The counter separates runs of this screen within one second, which would otherwise share
    // thread number and time: the names end in _1, _2 and so on. This only makes the name; no
    // folder is created here.
    return (PastaPrograma(Host()) / "temp" / ("Orlo_FGTS_" + tid + "_" + CarimboDataHora() + "_" + std::to_string(++sequenciaPasta_)))
        .string();
}

// The profile depends on the company, its CNPJ and the certificate in use, so VerificaCertificado
// must have filled FDocumentoCertificado before.
std::string TfrProcessoFGTSDigital::RetornaTipoPerfil(int empresa, const std::string&) {
    DbContext& db = Servico<DbContext>();
    return NomePerfilAcesso(
        TConsultaEmpresaGuias::PerfilAcesso(db, empresa, TConsultaEmpresaGuias::Cnpj(db, empresa), FDocumentoCertificado));
}

// Sets what both kinds of run share, including a new download folder at each call. References,
// employee and due date are left to the callers, which may therefore set them before or after
// this.
void TfrProcessoFGTSDigital::ConfiguraJob(TParametrosEnvioFGTSDigital& job, const TLinha& linha, const std::string& tipoDebito) {
    job.SetCaminhoDownload(NovaPastaExecucao());
    // The browser is shown to a support user alone, and not in an automatic run.
    job.SetExibirBrowser(!Automatico() && Host().IsCodigoSuporte());
    job.SetDocCertificado(FDocumentoCertificado);
    job.SetCodEmpresa(linha.empresa);
    // A branch is identified by its head office: codigoMatriz 1 sends cnpjMatriz, while 0 sends
    // the company's own CNPJ. Punctuation is removed either way.
    job.SetDocEmpresa(OnlyDigits(linha.codigoMatriz > 0 ? linha.cnpjMatriz : linha.cnpj));
    job.FPerfilAcesso = RetornaTipoPerfil(linha.empresa, linha.nomeEmpresa);
    job.FJSONVer = 1;
    job.SetIsTolve(Automatico());
    job.FVersaoNAV = FVersaoNAV;
    job.FTipoDebito = tipoDebito;
    if (certificados_) job.FPastaCertificados = certificados_->Pasta();
}

// Runs the robot and returns true when its JSON answer is accepted. A timeout, a returned error, a
// refused answer and a thrown Error all become one message and false, so the caller can go on to
// its log and the next month.
bool TfrProcessoFGTSDigital::ExecutaRobo(TParametrosEnvioFGTSDigital& job, TRetornoFGTSDigital& retorno, const std::string& grupo) {
    std::string erro;
    try {
        job.AntesExecuteSelenium();
        // Filled before the outcome is examined, so the return object has the raw answer and the
        // error path in failures too.
        retorno.FRetorno = job.FRetorno;
        retorno.FCaminhoArqExcecoes = (fs::path(job.FCaminhoDownload) / "ErrosProcessoNavegacao").string();
        // Tested in order of certainty: an interrupted robot first, then the error it gave, and
        // its JSON answer last.
        if (job.FTempoEsgotado) {
            erro = "O robô de navegação não terminou em " + Quantidade(job.FTempoLimite, "segundo", "segundos") +
                   " e foi interrompido. Tente novamente mais tarde!";
        } else if (!job.FErroRetorno.empty()) {
            erro = job.FErroRetorno;
        } else if (fJsonRetornoOkTratando(job.FRetornoJSON, retorno)) {
            return true;
        } else {
            erro = retorno.FException.empty()
                       ? "Ocorreu um erro durante a navegação, erro desconhecido! Tente novamente mais tarde!"
                       : retorno.FException;
        }
    } catch (const Error& e) {
        erro = e.what();
    }
    // The caller writes FLogProcesso to the audit log afterwards, so a failed run is recorded
    // there as well.
    FLogProcesso.push_back("Erro: " + erro);
    Mensagem(TTipoInconsistencia::Erro, erro, grupo);
    ErroTolve(erro);
    return false;
}

// Runs the robot once for each month of the range, both ends included, for one company. The same
// job serves all the months, so each pass must set again whatever varies.
void TfrProcessoFGTSDigital::pChamaProcessoOrloMensal(TParametrosEnvioFGTSDigital& job, const TLinha& linha) {
    TDateTime_VEK mes = edRefIni->GetData().FirstDayOfMonth();
    const TDateTime_VEK fim = edRefFim->GetData().FirstDayOfMonth();
    // Counts both ends: November 2024 to February 2025 is (2025 - 2024) * 12 + 2 - 11 + 1 = 4.
    const int meses = (fim.GetAnoMes() / 100 - mes.GetAnoMes() / 100) * 12 + fim.Month() - mes.Month() + 1;
    pAtualizaBarraProgressao(true);
    const int maximo = static_cast<int>(linhas_.size()) * meses;
    // Each company takes a block of steps: with 2 companies and 4 months the maximum is 8 and the
    // second company starts at 1 * 4 + 1 = 5.
    int posicao = static_cast<int>(linhaAtual_) * meses + 1;
    // Done once per company, ahead of its months.
    if (ckFGTS_VEKReport->Checked())
        RegistraRelatoriosPortal(linha.empresa, GetArrayFKInconsistencia(linha.empresa, linha.nomeEmpresa, "Vek Report: ", true));
    for (int i = 0; i < meses; ++i) {
        const std::string mesAno = mes.GetParseToStr(FmtMonthYear);
        const std::string rotulo = "Empresa: " + std::to_string(linha.empresa) + " - Referência: " + mesAno;
        pAtualizaBarraProgressao(false, posicao, rotulo, maximo);
        ConfiguraJob(job, linha, "mensal");
        job.FRefEmissao = mes.GetAnoMes();
        job.FRefIni = job.FRefFim = mesAno;
        job.FCodColaborador = 0;
        job.FCPFColaborador.clear();
        job.FMatriculaColaborador.clear();
        job.FVencimentoGuia = Host().DataAtual();
        job.FInformaDataVencimentoGuia = false;
        // Assigned rather than appended, so each month's audit entry starts clean before
        // ExecutaRobo may add an error.
        FLogProcesso = {"* Donwload da Guia mensal FGTS Digital: ", "* DE: " + mesAno + " ATÉ: " + mesAno,
                        "  Empresa: " + std::to_string(linha.empresa) + " - " + linha.nomeEmpresa, "  Referência: " + mesAno};
        TRetornoFGTSDigital retorno;
        bool parar = false;
        if (ExecutaRobo(job, retorno, GetArrayFKInconsistencia(linha.empresa, linha.nomeEmpresa, mesAno, false)))
            pProcessaArqOrlo(retorno, job.FCaminhoDownload, linha.empresa, linha.nomeEmpresa, 0, {}, mes, parar);
        // The entry is written whether the robot succeeded or not, and before the stop test, so
        // the month that stopped the run is logged too.
        FLogEvent->SetTipoAcao(taProcesso);
        FLogEvent->SetDadosPrincipais("BDCODEMP", linha.empresa);
        FLogEvent->AddAcao(FLogProcesso);
        FLogEvent->Logger();
        FLogProcesso.clear();
        if (parar || Cancelado()) {
            // Jumps to the start of the next company's block: with 4 months, stopping at i = 1
            // turns position 2 into 5. For the last company this passes the maximum, and the bar
            // method caps it.
            posicao += meses - i;
            pAtualizaBarraProgressao(false, posicao, rotulo, maximo);
            break;
        }
        ++posicao;
        mes.IncMes();
    }
}

void TfrProcessoFGTSDigital::pChamaProcessoOrloRescisorio(TParametrosEnvioFGTSDigital& job, const TLinha& linha, int numero) {
    const std::string grupo =
        GetArrayFKInconsistencia(linha.empresa, linha.nomeEmpresa, std::to_string(linha.colaborador), false, linha.nomeColaborador);
    // For any other value the robot is not started: the row ends with a warning and without an
    // audit entry.
    if (linha.grrf != 1 && linha.grrf != 2) {
        Mensagem(TTipoInconsistencia::Atencao, "O motivo de rescisão desse colaborador não gera guia GFD rescisória.", grupo);
        return;
    }
    job.FRefEmissao = linha.referenciaRescisao;
    const TDateTime_VEK data = linha.dataRescisao;
    job.FRefFim = data.GetParseToStr(FmtMonthYear);
    // When the previous month's FGTS is also due, the range starts one month earlier: a
    // termination in March 2025 asks for February to March. Otherwise both ends are the
    // termination month.
    job.FRefIni = ToUpper(linha.calcFGTSMesAnt) == "TRUE" ? data.AddMonths(-1).GetParseToStr(FmtMonthYear) : job.FRefFim;
    pAtualizaBarraProgressao(false, numero, "Empresa: " + std::to_string(linha.empresa) + " - Colaborador: " + linha.cpf,
                             static_cast<int>(linhas_.size()));
    ConfiguraJob(job, linha, "rescisorio");
    if (ckFGTS_VEKReport->Checked()) RegistraRelatoriosPortal(linha.empresa, grupo);
    job.FCodColaborador = linha.colaborador;
    job.FCPFColaborador = OnlyDigits(linha.cpf);
    job.FMatriculaColaborador = linha.matricula;
    job.FVencimentoGuia = edDataVencimentoGuia->IsEmpty() ? TDateTime_VEK() : edDataVencimentoGuia->GetData();
    // Sent apart from the date, so the robot can tell whether the due date is to be informed.
    job.FInformaDataVencimentoGuia = ckDataGuiaEmAtraso->Checked();
    FLogProcesso = {"* Donwload da Guia rescisória FGTS Digital: ", "* DE: " + job.FRefIni + " ATÉ: " + job.FRefFim,
                    "  Empresa: " + std::to_string(linha.empresa) + " - " + linha.nomeEmpresa,
                    "  Colaborador: " + std::to_string(linha.colaborador) + " - " + linha.nomeColaborador,
                    "  Referência: " + job.FRefIni};
    TRetornoFGTSDigital retorno;
    bool parar = false;
    if (ExecutaRobo(job, retorno, grupo))
        pProcessaArqOrlo(retorno, job.FCaminhoDownload, linha.empresa, linha.nomeEmpresa, linha.colaborador,
                         linha.nomeColaborador, data, parar);
    FLogEvent->SetTipoAcao(taProcesso);
    FLogEvent->SetDadosPrincipais("BDCODEMP", linha.empresa);
    FLogEvent->SetDadosPrincipais("BDCODCOL", linha.colaborador);
    FLogEvent->AddAcao(FLogProcesso);
    FLogEvent->Logger();
    FLogProcesso.clear();
}

// Closes the run: bases of saved terminations, e-mails, the record of an automatic run, the final
// message and then the cleanup. The rows must stay until the bases are updated, since
// rescisoesBaixadas_ points into them.
void TfrProcessoFGTSDigital::FimProcesso() {
    // the certificate goes whatever happened in the run
    struct Encerra {
        // Holds a reference to the member, so it releases whatever store is there on leaving,
        // including when a step below throws.
        std::unique_ptr<TGestaoCertificados>& loja;
        ~Encerra() { loja.reset(); }
    } encerra{certificados_};
    FTemInconscistencias = !FListErroInconsTolve.empty();
    if (!FMensal && ckFGTS_Baixar->Checked()) {
        // every termination of the run whose guide was saved gets its base
        for (const size_t i : rescisoesBaixadas_) {
            try {
                // Each termination has its own try, so one that fails is reported and the rest are
                // still updated.
                pAtualizaBaseFGTS(linhas_[i]);
            } catch (const Error& e) {
                Mensagem(TTipoInconsistencia::Erro, e.what(),
                         GetArrayFKInconsistencia(linhas_[i].empresa, linhas_[i].nomeEmpresa,
                                                  std::to_string(linhas_[i].colaborador), false, linhas_[i].nomeColaborador));
            }
        }
    }
    if ((ckFGTS_Email->Checked() || FUsaEmailEscritorio) && !FListaArqEmail.empty()) pEnviaEmails();
    if (Automatico()) pGravarNaCentralConferencia();
    std::string final;
    // An error outweighs a warning. The text is settled before the guides are opened, so a guide
    // that cannot be opened is listed without changing it.
    if (Inconsistencias->Count(TTipoInconsistencia::Erro) > 0) final = "Processo concluído com erros!";
    else if (Inconsistencias->Count(TTipoInconsistencia::Atencao) > 0) final = "Processo concluído com inconsistências!";
    else final = "Processo concluído com sucesso!";
    if (!Automatico()) {
        // the guides asked to be seen open in the workstation's PDF reader
        IUrlOpener* abridor = Host().UrlOpener();
        for (const std::string& guia : FListaArqVizualizar) {
            if (abridor == nullptr || !abridor->Abre("file://" + guia))
                Mensagem(TTipoInconsistencia::Atencao, "Não foi possível abrir a guia " + guia, {});
        }
        // a run the person cancelled is told as cancelled by the base, never as a success
        if (!linhas_.empty() && !Cancelado()) DlgInfOk(this, final);
    }
    FReferenciaTolve = TDateTime_VEK();
    linhas_.clear();
    // Released before the base ends the run; the guard above then finds an empty pointer and does
    // nothing.
    certificados_.reset();
    TfrProcesso_Empresa_Padrao_VEK::FimProcesso();
}

}  // namespace pm
