#pragma once
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/TDateTime_VEK.h"

#include "platform/report/PreparedReport.h"
#include "platform/report/ReportOutput.h"
#include "platform/vekcontrols/TfrSimples_VEK.h"

namespace pm {

namespace report {
class Report;
}
class TCheckBox;
class TComboBox;
class TEdit;
class TInconsistencias_VEK;
class TLabel;
class TScreenUserConfig;
class TSpeedButton;

// The report screen: the screen loads its data and describes its report (MontaRelatorio); the
// toolbar previews it, writes it as a PDF or exports it in the chosen format into the export
// folder, under the export file name the screen sets. Every output goes through the screen's
// spPreviaImpressaoClick, which loads the data and then calls this base's, so the same data
// reach every destination. The base adds the standard header and footer when they are on, the
// watermark, and the split into one file per break value for the per-employee PDF or the divided
// PDF. What goes wrong while rendering or writing is gathered in FListaErros, FListaAtencao and
// FListaInformativos for the screen to show with its own messages (MostraResultadoSaida). The
// preview shows its pages in the host's page viewer.
//
// Nothing is loaded, previewed, written or exported for a user without the right to print on the
// report (its class, or the right the class declares) for each company it covers: he is told so.
//
// Run unattended (FProcessoRoboSemDlg) it shows nothing and writes the PDF into
// FDirProcessoRoboSemDlg; FPreviaApenasCarregaDao loads the data and renders nothing.
class TfrRelatorio_Padrao_VEK : public TfrSimples_VEK {
public:
    explicit TfrRelatorio_Padrao_VEK(TComponent* owner);
    ~TfrRelatorio_Padrao_VEK() override;

    TSpeedButton* spPreviaImpressao;
    TSpeedButton* spExportaPDF;
    TSpeedButton* spExportaPDFColaborador;
    TSpeedButton* spExportar;
    TComboBox* cbFormatoExportacao;
    // Each asks first, in the e-mail dialog (TfrEnvioEmailRelatorio), to whom and in which file type.
    TSpeedButton* spEnviarEmail;
    TSpeedButton* spEnviarEmailColaborador;
    // Publishes the PDF (split as the PDF output splits it) on the report portal, one publisher at
    // a time in the installation; each file is tried FTentativasEnvio_VekReport times.
    TSpeedButton* spPublicar;
    // The host's task write-off and document protocol are not part of this installation: the
    // buttons stay hidden, enabled and disabled with the others.
    TSpeedButton* spConfigBaixaTarefa;
    TSpeedButton* spProtocolar;
    // Offered when the screen allows it (SetAtivaPDFDivideArquivos): the PDF split by its break.
    TCheckBox* ckDividirArquivos;
    TLabel* lbDiretorioExportacao;
    TEdit* edDiretorioExportacao;
    TInconsistencias_VEK* Inconsistencias_Padrao_Rel;
    // The values the user left on the screen, and each company's default configuration.
    TScreenUserConfig* ScreenUserConfig;

    struct TFaixaPadrao {
        bool FImprimir = true;
        bool FMultiplosRodapes = false;
    };
    TFaixaPadrao FCabecalho, FRodape;
    struct TConfigRelatorio {
        // The company's own footer line (GetRodapePersonalizacao) printed on every page.
        bool FPersonalizacaoRodape = false;
    };
    TConfigRelatorio FConfigRelatorio;

    bool FProcessoRoboSemDlg = false;
    bool FPreviaApenasCarregaDao = false;
    std::string FDirProcessoRoboSemDlg;
    int FTolve_CodEmp = 0;
    int FTolve_CodCol = 0;
    int FTolve_Referencia = 0;
    int FTolve_CodProcesso = 0;
    int FTolve_CodAutoThread = 0;
    std::vector<std::string> FListaErros, FListaAtencao, FListaInformativos;
    int FTentativasEnvio_VekReport = 3;
    // The e-mail of a split output sends each file to its own recipient (GetEmailListaArquivo of its
    // break) instead of every file to the addresses typed.
    bool FGerarEmailIndividualizado = false;
    // The portal e-mails the company that its reports arrived.
    bool FEnviarEmailVekReport = false;
    // The name under which the portal files the reports of the run (the kind the screen prints).
    void SetItemVekReport(std::string item) { itemVekReport_ = std::move(item); }
    const std::string& ItemVekReport() const { return itemVekReport_; }
    // The name of the exclusive access that publishing holds.
    static constexpr const char* kAcessoPublicacao = "PUBLICACAO_PORTAL_RELATORIOS";

    void setExportFileName(std::string nome) { exportFileName_ = std::move(nome); }
    const std::string& ExportFileName() const { return exportFileName_; }
    void BackgroundText(std::string texto) { watermark_ = std::move(texto); }
    const std::string& BackgroundText() const { return watermark_; }
    // The name under which the screen's saved configurations are kept.
    void SetNameFormRel(std::string nome);
    const std::string& fNameFormRel() const { return nameFormRel_; }
    void SetExportacaoPDFColaborador(bool ativa);
    void SetExportacaoEmailColaborador(bool ativa);
    void SetAtivaPDFDivideArquivos(bool ativa);
    virtual std::string getTituloRelatorio() const { return Caption(); }
    // The export name of a report of one company ("E" + its code in five digits), or of several
    // ("EMPRESAS"), then "_" + the kind of report + "_" + the competence text.
    static std::string NomeExportacao(int empresa, std::string_view tipo, std::string_view competencia);
    // The output buttons on or off (off while a run goes, so that a second click starts none).
    // The buttons off while a print runs and back on after it; screens add their own buttons.
    virtual void SetStateButton(bool habilitado);

    // The files of the run one per employee, as the screen names them (no name twice, in the
    // order given).
    const std::vector<std::string>& ArquivosIndividuais() const { return arquivosIndividuais_; }
    void AdicionaArquivoIndividual(const std::string& nome);

    // A report sequence runs this report for its dates: the screen takes them (its hook), then
    // the PDF is written as spExportaPDF writes it.
    void ExportarSequencia(const TDateTime_VEK& primeira, const TDateTime_VEK& segunda);
    // Whose user rights apply: the right the screen's class declares, else its own class.
    std::string PrivilegioForm() const;

    // A click on a named object of the preview: its name and its tag (the report engine's
    // object-click event); none by default.
    std::function<void(const std::string& nome, const std::string& tag)> OnClickObject;
    // A click on page `pagina` of the last preview (pages counted over its documents), at
    // millimetres from the page's corner: the named object there goes to OnClickObject; false
    // when there is none.
    bool ClicaNaPrevia(size_t pagina, double x, double y);

    // The documents of the last preview, and the files the last output wrote.
    const std::vector<report::PreparedReport>& Previa() const { return previa_; }
    const std::vector<std::filesystem::path>& ArquivosGerados() const { return arquivos_; }
    // An output made of several runs of the report (one per person, each writing its own file)
    // tells the files of them all as the files it wrote.
    void SetArquivosGerados(std::vector<std::filesystem::path> arquivos) { arquivos_ = std::move(arquivos); }
    // Whether the run in course was asked by the per-employee PDF, or the per-employee e-mail.
    bool FClicouPDFCol() const { return destino_ == Destino::PdfColaborador; }
    bool FClicouEmailCol() const { return destino_ == Destino::EmailColaborador; }
    bool FClicouEmailColTolve() const { return false; }
    // One file per employee: the per-employee PDF or e-mail.
    bool SaidaPorColaborador() const { return FClicouPDFCol() || FClicouEmailCol() || FClicouEmailColTolve(); }
    // The run in course is split into files by the screen's break.
    bool Dividindo() const;
    // The person asked for the output split into files.
    bool DivideArquivos() const;

    virtual void spPreviaImpressaoClick(TObject* sender);
    void spExportaPDFClick(TObject* sender);
    void spExportaPDFColaboradorClick(TObject* sender);
    void spExportarClick(TObject* sender);
    void spEnviarEmailClick(TObject* sender);
    void spEnviarEmailColaboradorClick(TObject* sender);
    void spPublicarClick(TObject* sender);

    // The user's own values restored when the screen shows, kept when it closes.
    void FormShow() override;
    void FormClose(TCloseAction& action) override;

protected:
    // The report of the data just loaded: its datasets, bands, functions and values. The base
    // owns the Report and keeps it as long as the preview's documents.
    virtual void MontaRelatorio(report::Report& relatorio) = 0;
    // A report whose columns need the width of the page prints it lying down.
    virtual bool Paisagem() const { return false; }
    // The companies whose data the next output shows, for the print right: the login company.
    virtual std::vector<int> EmpresasImpressas() const;
    // The break of the split outputs: an expression over the report's datasets, and the suffix
    // of the files' names.
    virtual std::string GetQuebraFormula() const { return {}; }
    virtual std::string GetQuebraSufixo() const { return {}; }
    virtual std::string GetQuebraDescricao() const { return getTituloRelatorio(); }
    // The name of the PDF of a per-employee output that has no break; by default the export file name.
    virtual std::string GetNomeArquivoPDF() const { return exportFileName_; }
    // Which of the screen's models the whole-report file holds: two models of one screen are two
    // reports, and neither writes over the other's file.
    virtual std::string ModeloDoArquivo() const { return {}; }
    // The recipient of a document of the split output (its break value): his address, empty when
    // he has none, and his name. The per-employee e-mail asks them of the screen.
    virtual std::string GetEmailListaArquivo(const std::string& quebra) const;
    virtual std::string GetNomeDestinatarioListaArquivo(const std::string& quebra) const;
    // The text of the e-mails: "<NOME_DESTINATARIO>" in it becomes each recipient's name.
    virtual std::string getDescricaoExportEmail() const;
    // The body of one output file's e-mail, by its break value: the report's own body unless a
    // screen words it per recipient.
    virtual std::string getDescricaoExportEmail(const std::string& quebra) const;
    // The e-mail file type (its position among the report's file types) that the company's default
    // configuration holds now; none by default.
    virtual std::optional<int> TipoArquivoEmailPadrao() const { return std::nullopt; }
    // The company's footer line when the report customises its footer; empty for none.
    virtual std::string GetRodapePersonalizacao() const { return {}; }
    // The password of a file of the split PDF (its break value); none by default; an empty one
    // when the file must have a password that cannot be formed (the file is then not kept).
    virtual std::optional<std::string> SenhaArquivoPDF(const std::string& quebra) const;
    // The dates of a report sequence, before it exports.
    virtual void BeforeExportarSequencia(const TDateTime_VEK& primeira, const TDateTime_VEK& segunda);
    // A message of the report: a dialog, or nothing in an unattended run.
    void Informa(const std::string& texto);
    void Avisa(const std::string& texto);
    // What the last output left to tell, after what the screen added to `lista`: its errors and
    // warnings join the list, shown when a person is there; the files it wrote are told in an
    // information box (an unattended run lists them as notes).
    void MostraResultadoSaida(TInconsistencias_VEK& lista);
    // Whether the output in course goes to the screen's preview (not to a file or an e-mail).
    bool SaidaEmVideo() const { return destino_ == Destino::Previa; }

private:
    enum class Destino { Previa, Pdf, PdfColaborador, Exportacao, Email, EmailColaborador, Portal };
    bool PorEmail() const { return destino_ == Destino::Email || destino_ == Destino::EmailColaborador; }
    // Files written only to be sent, in a folder of the run removed after it.
    bool SoParaEnvio() const { return PorEmail() || destino_ == Destino::Portal; }
    // The files just written, published on the portal, and its notice asked for: each file's result
    // and each line of the notice join the lists.
    void Publica();
    // Before anything is drawn: the SMTP account is there and the e-mail dialog was answered (an
    // unattended run takes the choices the dialog keeps); tells the user when not.
    bool PodeEnviarEmail(Destino destino);
    // The files just written, e-mailed: each recipient's result joins the lists.
    void EnviaEmails(const std::vector<report::PreparedReport>& documentos, const std::vector<size_t>& documento);
    void Executa(Destino destino);
    void spPreviaImpressaoUserClick(TObject*) { Executa(Destino::Previa); }
    // Whether the user may print what the report covers; tells him when not.
    bool PodeImprimir();
    void Renderiza();
    void MostraPrevia();
    std::filesystem::path Pasta();
    void Grava(report::ReportEngine& motor);
    // `documento`: of each file written, its document's place in `documentos`.
    void ProtegeArquivos(const std::vector<report::PreparedReport>& documentos, const std::vector<size_t>& documento,
                         report::ReportFormat formato);

    Destino destino_ = Destino::Previa;
    std::string exportFileName_;
    std::string watermark_;
    std::string nameFormRel_;
    std::unique_ptr<report::Report> relatorio_;
    std::vector<report::PreparedReport> previa_;
    std::vector<std::filesystem::path> arquivos_;
    std::vector<std::string> arquivosIndividuais_;
    std::filesystem::path pastaEnvio_;  // where the files of an e-mail or a publication wait for their sending
    std::string itemVekReport_;
    // What the e-mail dialog was answered for the output in course.
    struct EnvioEmail {
        std::vector<std::string> para;
        std::string assunto, texto;
        report::ReportFormat formato = report::ReportFormat::Pdf;
    } envio_;
};

}  // namespace pm
