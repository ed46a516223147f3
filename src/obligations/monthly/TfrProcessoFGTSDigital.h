#pragma once
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "obligations/monthly/TConsultaFGTSDigital.h"
#include "platform/core/TDateTime_VEK.h"
#include "platform/db/DbValue.h"
#include "platform/vekcontrols/TfrProcesso_Empresa_Padrao_VEK.h"

namespace pm {

class ILeitorGuiaFGTS;
class TCheckBox;
class TComboBox;
class TEdit_Competencia_VEK;
class TEdit_Date_Padrao_VEK;
class TEdit_Diretorio_Padrao_VEK;
class TGestaoCertificados;
class TGroupBox;
class TMenuItem;
class TParametrosEnvioFGTSDigital;
class TProgressBar;
class TRetornoFGTSDigital;
struct DbRows;
enum class TTipoInconsistencia;

// "^Download ^GFD - ^Guia ^FGTS ^Digital": the FGTS Digital collection guides fetched by the
// browser robot, monthly ("Mensal": one company, a range of months) or for terminations
// ("Rescisório": the terminations of a date range). Each guide is copied under fixed names into
// the chosen folder and the module's checking folder; a termination's fine base, balance, audit
// line and re-posting follow from the worker file that came with its guide, in one transaction.
// The company's certificate goes into a store of the run's own, removed when the run ends.
class TfrProcessoFGTSDigital : public TfrProcesso_Empresa_Padrao_VEK {
public:
    static constexpr const char* kCaption = "^Download ^GFD - ^Guia ^FGTS ^Digital";
    static constexpr const char* kTarefaAutomatica = "TAutoThreadDownloadFGTSDigital";

    explicit TfrProcessoFGTSDigital(TComponent* owner);
    ~TfrProcessoFGTSDigital() override;

    TLabel* lbTpDebitos;
    TComboBox* cbTpDebitos;
    TGroupBox* gbMensal;
    TLabel *lbRefIni, *lbRefFim;
    TEdit_Competencia_VEK *edRefIni, *edRefFim;
    TGroupBox* gbRescisorio;
    TLabel *lbDataIni, *lbDataFim;
    TEdit_Date_Padrao_VEK *edDataIni, *edDataFim;
    TCheckBox* ckDataGuiaEmAtraso;
    TEdit_Date_Padrao_VEK* edDataVencimentoGuia;
    TLabel* lbCODCOL;
    TEdit_Codigo_Search_VEK* edCODCOL;
    TGroupBox* gbGUIA;
    TCheckBox *ckFGTS_Baixar, *ckFGTS_VEKReport, *ckFGTS_Email;
    TGroupBox* gbConfiguracoes;
    TCheckBox *ckVEKReportEnviaEmail, *ckVisualizarPDFs;
    TLabel* lbDiretorio;
    TEdit_Diretorio_Padrao_VEK* edDiretorio;
    TProgressBar* pbProgresso;
    TLabel* lbProcessamento;
    TSpeedButton* spLog;
    TSpeedButton* spNavFGTS;
    TMenuItem *mi2024, *mi2025;

    // The reader of a guide's due date and amount; a reader of the PDF's text by default.
    void SetLeitorGuia(std::unique_ptr<ILeitorGuiaFGTS> leitor);

    bool FMensal = true;
    int FVersaoNAV = 1;
    std::string FDocumentoCertificado;
    std::string FImpressaoCert;
    int FCodQTZ = 0;
    std::string FArqFGTS;
    std::vector<std::string> FListaArqVizualizar, FListaArqEmail, FListaEmpNaoConfVEKReport;
    bool FJaMostrouInconscistencia = false;
    std::vector<std::string> FLogProcesso;
    std::string FEmailEscritorio;
    bool FUsaEmailEscritorio = false;
    std::vector<std::string> FListErroInconsTolve, FListAtencaoInconsTolve, FListArqTolve;
    TDateTime_VEK FReferenciaTolve;
    bool FTemInconscistencias = false;
    int FTipoInconsistenciaTolve = 0;

    std::string RetornaTipoPerfil(int empresa, const std::string& nome);
    // What the fields say of the run's companies and terminations.
    TConsultaFGTSDigital::Filtro Filtro() const;
    bool fDatasOuRefValidas();
    bool pValidacaoCampoEdColCon();
    // The two levels a message is filed under (company; reference, employee or topic).
    std::string GetArrayFKInconsistencia(int empresa, const std::string& nome, const std::string& segundo, bool prErroEmpresa,
                                         const std::string& nomeColaborador = {}) const;

protected:
    void FormShow() override;
    bool PodeIniciarProcesso() override;
    void InicioProcesso() override;
    void CreateDAO() override {}
    void SelectProcesso() override;
    // Processo for each row of the selection.
    void ChamaProcesso() override;
    void Processo() override;
    void FimProcesso() override;

private:
    struct TLinha;
    void pControlaEnabledCamposEGrupos();
    void CarregaNavegacao();
    void pZeraCampos();
    void pAtualizaBarraProgressao(bool zera, int posicao = 0, const std::string& texto = {}, int maximo = 100);
    bool VerificaAntesDoProcesso();
    void VerificaCertificado(int empresa, const std::string& nome, bool& resultado);
    void Mensagem(TTipoInconsistencia tipo, std::string texto, std::string grupo);
    void ErroTolve(const std::string& texto);
    void pChamaProcessoOrloMensal(TParametrosEnvioFGTSDigital& job, const TLinha& linha);
    void pChamaProcessoOrloRescisorio(TParametrosEnvioFGTSDigital& job, const TLinha& linha, int numero);
    void ConfiguraJob(TParametrosEnvioFGTSDigital& job, const TLinha& linha, const std::string& tipoDebito);
    // Runs the robot and reads its answer; false when it could not be read (the error is filed).
    bool ExecutaRobo(TParametrosEnvioFGTSDigital& job, TRetornoFGTSDigital& retorno, const std::string& grupo);
    std::string NovaPastaExecucao();

    // Guides and the FGTS base (the guide files' handling).
    void pProcessaArqOrlo(TRetornoFGTSDigital& retorno, const std::filesystem::path& pastaRobo, int empresa,
                          const std::string& nomeEmpresa, int colaborador, const std::string& nomeColaborador,
                          const TDateTime_VEK& mes, bool& parar);
    void pProcessaArq(int tipo, int empresa, int colaborador, bool mensal, const TDateTime_VEK& mes,
                      const std::filesystem::path& guia);
    void pAtualizaBaseFGTS(const TLinha& linha);
    // The guide's report-portal key ("GFDM"/"GFDR"), its due date moved back to a working day;
    // empty, with the reason filed under `grupo`, when a value does not fit the key.
    std::string ChaveGuia(const char* codigoRelatorio, int empresa, int colaborador, const TDateTime_VEK& mes,
                          const TDateTime_VEK& vencimento, const Currency& total, const std::string& grupo);
    // The guide's key-named copy in `pasta`, listed in `lista`; nothing for a company the portal
    // does not know or a guide whose key cannot be made.
    void SalvarArquivoQTZ(const std::filesystem::path& pasta, const char* codigoRelatorio, int empresa, int colaborador,
                          bool mensal, const Currency& total, const TDateTime_VEK& mes, const std::filesystem::path& guia,
                          std::vector<std::string>& lista, const std::string& grupo);
    // Before a company's guides are published: the portal learns their report codes ("GFDM",
    // "GFDR"); a failure is an error of the run under `grupo`. Nothing for a company the portal
    // does not know, which publishes nothing.
    void RegistraRelatoriosPortal(int empresa, const std::string& grupo);
    // Uploads the listed copies to the report portal and asks for its notice; every failure, and
    // every part of the notice that tells an error, is an error of the run.
    void pEnviarArquivosQTZ(const std::vector<std::string>& lista, const std::string& grupo);
    // The e-mail step at the end of the run: every entry of FListaArqEmail mailed.
    void pEnviaEmails();
    // One guide mailed to the company or to the office, its attachment in memory.
    void EnviarEmail(int empresa, const std::string& nomeEmpresa, int colaborador, const std::string& cpf,
                     const std::string& nomeColaborador, bool escritorio, const std::string& referencia, bool mensal,
                     const std::filesystem::path& guia, const std::string& grupo);
    // Unattended runs: the run, its messages and its guides (as bytes) in the checking centre.
    void pGravarNaCentralConferencia();
    std::filesystem::path PastaModulo(int empresa, int yyyymm) const;

    struct TLinha {
        int empresa = 0, referenciaRescisao = 0, colaborador = 0, grrf = 0;
        std::string cnpj, nomeEmpresa, matricula, cpf, nomeColaborador, calcFGTSMesAnt, cnpjMatriz;
        int codigoMatriz = 0;
        TDateTime_VEK dataRescisao;
    };
    static TLinha LeLinha(const DbRows& rows, size_t i, bool mensal);

    std::vector<TLinha> linhas_;
    size_t linhaAtual_ = 0;
    // The terminations whose guide came with this run's download, for the base update at the end.
    std::vector<size_t> rescisoesBaixadas_;
    std::unique_ptr<TGestaoCertificados> certificados_;
    std::unique_ptr<ILeitorGuiaFGTS> leitorGuia_;
    std::string FControlaSeConsultaRescisao;
    int sequenciaPasta_ = 0;
    std::string grupoPadrao_;
};

}  // namespace pm
