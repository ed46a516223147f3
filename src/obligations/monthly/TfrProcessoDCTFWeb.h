#pragma once
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "obligations/monthly/TConsultaDCTFWeb.h"
#include "platform/core/Currency.h"
#include "platform/vekcontrols/TfrProcesso_Empresa_Padrao_VEK.h"
#include "platform/vekmodule/TDadosDCTFWeb.h"

namespace pm {

class IIntegraContador;
class TCheckBox;
class TComboBox;
class TEdit_Competencia_VEK;
class TEdit_Diretorio_Padrao_VEK;
class TGestaoCertificados;
class TGroupBox;
class TImage;
class TMenuItem;
class TPanel;
class TParametrosEnvioDCTFWeb;
class TPopupMenu;
class TProgressBar;
class TRetornoDCTFWeb;
class TScreenUserConfig;
class TfrChromium_eCAC_DCTFWeb;
struct TAnexoEmail;

// "Download de dados da ^DCTFWeb": for one company and a competence or a range of up to twelve,
// the DCTFWeb DARF, receipt and complete declaration obtained from the stored web-service answers,
// through requests to the suite's server, by the browser robot or by the embedded browser; the
// pending declaration transmitted through the eSocial closing (S-1299) or reopening (S-1298); the
// documents copied to a folder, mailed, published on the report portal and, unattended, filed in
// the checking centre. The company's certificate goes into a store of the run's own, removed when
// the run ends, whatever happened.
class TfrProcessoDCTFWeb : public TfrProcesso_Empresa_Padrao_VEK {
public:
    static constexpr const char* kCaption = "Download de dados da ^DCTFWeb";
    static constexpr const char* kTimeOut =
        "O processo foi abortado por Time Out, por favor verifique sua conexão com a Internet";
    // The support switches (what the suite kept as marker files), all off by default.
    static constexpr const char* kSwitchTransmitir = "DCTFWebTransmitir";
    static constexpr const char* kSwitchDepuracao = "DCTFWebDepuracao";
    static constexpr const char* kSwitchNavegadorEmbutido = "DCTFWebNavegadorEmbutido";

    explicit TfrProcessoDCTFWeb(TComponent* owner);
    ~TfrProcessoDCTFWeb() override;

    TLabel* lbTipoGuia;
    TComboBox* cbTipoGuia;
    TLabel *lbCompetencia, *lbCompetenciaAte;
    TEdit_Competencia_VEK *edCompetencia, *edCompetenciaAte;
    TCheckBox* ckTransmitirGuia;
    TGroupBox *gbDARF, *gbRecibo, *gbDeclaracao, *gbConfiguracoes;
    TCheckBox *ckDARF_Baixar, *ckDARF_VEKReport, *ckDARF_Email;
    TCheckBox *ckRecibo_Baixar, *ckRecibo_VEKReport, *ckRecibo_Email;
    TCheckBox *ckDeclaracao_baixar, *ckDeclaracao_VEKReport, *ckDeclaracao_email;
    TCheckBox *ckVisualizarPDFs, *ckVEKReportEnviarEmail;
    TLabel* lbDiretorio;
    TEdit_Diretorio_Padrao_VEK* edDiretorio;
    TLabel* lbProcessamento;
    TProgressBar* pbProgresso;
    TPanel* pnMensagem;
    TLabel* lbMensagemMIT;
    TImage* imTransmicao;
    TSpeedButton* spLog;
    TPopupMenu* ppOpcoesDebugProcessos;
    TMenuItem *mmSingleProcess, *mmLog, *mmGravarFinal, *mmNaoGravar, *mmGravarCadaItem;
    TScreenUserConfig* ScreenUserConfig;

    // The scheduler's interface.
    bool DCTFWebOK() const { return FDCTFWebOK; }
    const std::string& LastError() const { return FLastError; }
    bool TentarNovamente() const { return FTentarNovamente; }
    void SetEmailEsc_Recibo(bool v) { FEmailEsc_Recibo = v; }
    void SetEmailEsc_Declaracao(bool v) { FEmailEsc_Declaracao = v; }
    void SetEmailEsc_DARF(bool v) { FEmailEsc_DARF = v; }
    void SetEmailEscritorio(std::string v) { FEmailEscritorio = std::move(v); }
    void SetCodAgenTolve(int v) { FCodAgenTolve = v; }
    void SetCodStatusIC(int v) { FCodStatusIC = v; }
    void SetIsIntegraContador(bool v) { FIsIntegraContador = v; }
    void SetPossuiInconsistencia(bool v) { FPossuiInconsistencia = v; }
    // The scheduled run whose stored web-service answers route A reads.
    using TAgendamento = TConsultaDCTFWeb::Agendamento;
    void SetAgendamento(const TAgendamento& a) { agendamento_ = a; }
    // The suite's server of the web-service requests; none: the request route says so.
    void SetIntegraContador(IIntegraContador* servidor) { integraContador_ = servidor; }
    // Makes the embedded browser of a run (by default the one this installation has).
    using TFabricaNavegador = std::function<std::unique_ptr<TfrChromium_eCAC_DCTFWeb>(TfrProcessoDCTFWeb&, const TDadosDCTFWeb&)>;
    void SetFabricaNavegador(TFabricaNavegador fabrica) { fabricaNavegador_ = std::move(fabrica); }

    // Callbacks of the embedded browser and of the routes.
    void pAtuFeedBack(int prPasso, const std::string& prMsg, bool prTenteNovamente);
    void pAddInconsistencia(const std::string& prInconsistencia);
    void pGravaLog(const std::string& prMsg);
    // The transmission event of a period (YYYYMM, or the year in the annual mode): the closing
    // S-1299, or the reopening S-1298 after a closing; `prMsg` says which was generated.
    void pTrasmiteGuia(const std::string& prPeriodo, std::string& prMsg);
    // The access profile of the company's certificate: 0 its own, 1 its responsible partner's, 2 another's.
    int PerfilAcesso() const;

    std::string FDocumentoCertificado;
    std::string FImpressaoCert;
    bool FDCTFWebOK = false;
    bool FDebug = false;
    bool FDentroCkControle = true;
    bool FSemafaroServico = false;
    int FCodQTZ = 0;
    std::vector<std::string> FInconsistencia;
    std::string FLastError;
    bool FTentarNovamente = false;
    bool FEmailEsc_Recibo = false, FEmailEsc_Declaracao = false, FEmailEsc_DARF = false;
    std::string FEmailEscritorio;
    int FCodAgenTolve = 0;
    int FCodStatusIC = 0;
    std::string FArqDARF, FArqDeclaracao, FArqRecibo;
    Currency FSaldoAPagar;
    std::string FDataVenci;  // DD/MM/YYYY, empty when the DARF does not show it
    std::string FCaminhoDownload;
    std::string FPeriodo;    // YYYYMM
    std::vector<std::string> wLogProcesso;
    bool FIsIntegraContador = false;
    bool FPossuiInconsistencia = false;
    std::string FMsgBaixados;
    int FVersaoNAV = 1;
    TDadosDCTFWeb FDados;

protected:
    void FormShow() override;
    void FormClose(TCloseAction& action) override;
    void FormKeyDown(uint16_t& key, TShiftState shift) override;
    bool PodeIniciarProcesso() override;
    void InicioProcesso() override;
    void ChamaProcesso() override;
    void FimProcesso() override;

private:
    void pConfereControles();
    void CarregaMsgMIT();
    void edCompetenciaExit();
    void edCompetenciaAteExit();
    void ckControles();
    void mmSingleProcessClick();
    void mmGravarFinalClick();
    void mmNaoGravarClick();
    void mmGravarCadaItemClick();
    void pClicarOK(TObject* sender);
    void cbTipoGuiaChange();
    void spLogClick();
    void GravaParametro(const char* nome, int valor);
    void EscolheLog(TMenuItem* item, int valor);
    bool VerificaAntesDoProcesso();
    void VerificaCertificado(int empresa);
    void TerminaCertificado();
    bool Anual() const;
    int PeriodoInicial() const;  // YYYYMM (YYYY13 in the annual mode)
    int PeriodoFinal() const;
    std::string DocumentoEmpresa() const;
    bool AlgumBaixar() const;
    bool AlgumEmail() const;
    bool AlgumVEKReport() const;
    bool AlgumEscritorio() const;
    void PreencheJob(TParametrosEnvioDCTFWeb& job, int perfil);
    void RotaArmazenada();
    void RotaPedidos(TParametrosEnvioDCTFWeb& job);
    void RotaRobo(TParametrosEnvioDCTFWeb& job);
    void RotaNavegador(int perfil);
    void pProcessaArqOrlo(TRetornoDCTFWeb& retorno, const std::filesystem::path& pasta);
    void LeDARF();
    void Entrega(bool comLog);
    void LimpaCacheNavegador();

    // Delivery of the period's documents.
    void pProcessaArq(int tipo, bool darf, bool recibo, bool declaracao);
    void SalvarArquivoQTZ(const std::filesystem::path& pasta, const char* codigo, const std::string& periodo,
                          const std::string& arquivo, std::vector<std::string>& lista);
    std::string GetQuebraVEKReport(const char* codigo, int codQTZ, const std::string& periodo, const Currency& valor);
    void pEnviarArquivosQTZ(const std::vector<std::string>& lista);
    // Before the documents are published: the portal learns their report codes; a failure is a
    // message of the run. Nothing for a company the portal does not know.
    void RegistraRelatoriosPortal();
    void EnviarEmail(int empresa, const std::vector<TAnexoEmail>& anexos, const std::string& periodo, bool empresaDestino);
    void pGravarNaCentralConferencia(int empresa, const std::string& declaracao, const std::string& recibo,
                                     const std::string& darf, int periodo);
    void LogTolve(const std::string& texto);

    TAgendamento agendamento_;
    IIntegraContador* integraContador_ = nullptr;
    TFabricaNavegador fabricaNavegador_;
    std::unique_ptr<TfrChromium_eCAC_DCTFWeb> FChromium;
    std::unique_ptr<TGestaoCertificados> certificados_;
    bool transmitiu_ = false;
    bool salvouArquivos_ = false;
    std::string mensagemTransmissao_;
    int sequenciaPasta_ = 0;
};

}  // namespace pm
