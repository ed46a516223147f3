#include "platform/vekcontrols/TfrRelatorio_Padrao_VEK.h"

#include <algorithm>
#include <cstdlib>
#include <map>
#include <set>

#include "platform/core/Error.h"
#include "platform/core/Texts.h"
#include "platform/report/PageRaster.h"
#include "platform/report/Report.h"
#include "platform/report/PdfProtection.h"
#include "platform/report/ReportEngine.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/IDialogService.h"
#include "platform/ui/TCheckBox.h"
#include "platform/ui/TComboBox.h"
#include "platform/ui/TEdit.h"
#include "platform/ui/TLabel.h"
#include "platform/ui/TSpeedButton.h"
#include "platform/db/DbContext.h"
#include "platform/vekcontrols/FormatoRelatorio.h"
#include "platform/vekcontrols/TControleUsuario.h"
#include "platform/vekcontrols/TGestaoWebZorel.h"
#include "platform/vekcontrols/TfrEnvioEmailRelatorio.h"
#include "platform/vekcontrols/TInconsistencias_VEK.h"
#include "platform/vekcontrols/TScreenUserConfig.h"
#include "platform/veklink/ConfiguracaoSMTP.h"
#include "platform/veklink/MensagemMime.h"
#include "platform/veklink/TAcessoExclusivo.h"
#include "platform/veklink/TEmail_VEK.h"
#include "platform/veklink/THostContext.h"

namespace pm {
namespace {

constexpr const char* kSemImpressao = "Usuário sem permissão para imprimir nesta tela!";
constexpr const char* kSemPasta = "Informe a pasta de exportação!";
constexpr const char* kSemSMTP = "Configure um provedor de SMTP para o envio dos e-mails!";

// The files the reports of this run of the program wrote, each with the report and model that
// wrote it: an unattended task writes many reports into one folder, and one must never replace
// another's file in silence.
std::map<std::filesystem::path, std::string>& GravadosNestaExecucao() {
    static std::map<std::filesystem::path, std::string> gravados;
    return gravados;
}

}  // namespace

TfrRelatorio_Padrao_VEK::TfrRelatorio_Padrao_VEK(TComponent* owner) : TfrSimples_VEK(owner) {
    spPreviaImpressao = Add<TSpeedButton>("spPreviaImpressao");
    spPreviaImpressao->SetCaption("Prévia impressão");
    spPreviaImpressao->SetHint("Visualizar as páginas na tela");
    spPreviaImpressao->OnClick = Method(this, &TfrRelatorio_Padrao_VEK::spPreviaImpressaoUserClick);
    spExportaPDF = Add<TSpeedButton>("spExportaPDF");
    spExportaPDF->SetCaption("Exportar PDF");
    spExportaPDF->SetHint("Gerar PDF");
    spExportaPDF->OnClick = Method(this, &TfrRelatorio_Padrao_VEK::spExportaPDFClick);
    spExportaPDFColaborador = Add<TSpeedButton>("spExportaPDFColaborador");
    spExportaPDFColaborador->SetCaption("Exportar PDF por colaborador");
    spExportaPDFColaborador->SetHint("Gerar um PDF por colaborador");
    spExportaPDFColaborador->SetVisible(false);
    spExportaPDFColaborador->OnClick = Method(this, &TfrRelatorio_Padrao_VEK::spExportaPDFColaboradorClick);
    cbFormatoExportacao = Add<TComboBox>("cbFormatoExportacao");
    cbFormatoExportacao->SetStyle(TComboBoxStyle::csDropDownList);
    for (const FormatoRelatorio& f : kFormatosRelatorio) cbFormatoExportacao->Items().Add(f.nome);
    cbFormatoExportacao->SetItemIndex(0);
    spExportar = Add<TSpeedButton>("spExportar");
    spExportar->SetCaption("Exportar");
    spExportar->SetHint("Exportar no formato escolhido");
    spExportar->OnClick = Method(this, &TfrRelatorio_Padrao_VEK::spExportarClick);
    spEnviarEmail = Add<TSpeedButton>("spEnviarEmail");
    spEnviarEmail->SetCaption("Enviar por e-mail");
    spEnviarEmail->SetHint("Enviar por e-mail");
    spEnviarEmail->OnClick = Method(this, &TfrRelatorio_Padrao_VEK::spEnviarEmailClick);
    spEnviarEmailColaborador = Add<TSpeedButton>("spEnviarEmailColaborador");
    spEnviarEmailColaborador->SetCaption("E-mail a cada colaborador");
    spEnviarEmailColaborador->SetHint("Enviar a cada colaborador o seu por e-mail");
    spEnviarEmailColaborador->SetVisible(false);
    spEnviarEmailColaborador->OnClick = Method(this, &TfrRelatorio_Padrao_VEK::spEnviarEmailColaboradorClick);
    spPublicar = Add<TSpeedButton>("spPublicar");
    spPublicar->SetCaption("Publicar");
    spPublicar->SetHint("Publicar no portal de relatórios");
    spPublicar->OnClick = Method(this, &TfrRelatorio_Padrao_VEK::spPublicarClick);
    spConfigBaixaTarefa = Add<TSpeedButton>("spConfigBaixaTarefa");
    spConfigBaixaTarefa->SetCaption("Baixa de tarefa");
    spConfigBaixaTarefa->SetHint("Configurar a baixa de tarefa");
    spConfigBaixaTarefa->SetVisible(false);
    spProtocolar = Add<TSpeedButton>("spProtocolar");
    spProtocolar->SetCaption("Protocolar");
    spProtocolar->SetHint("Protocolar o documento");
    spProtocolar->SetVisible(false);
    ckDividirArquivos = Add<TCheckBox>("ckDividirArquivos");
    ckDividirArquivos->SetCaption("Dividir o PDF em arquivos");
    ckDividirArquivos->SetVisible(false);
    lbDiretorioExportacao = Add<TLabel>("lbDiretorioExportacao");
    lbDiretorioExportacao->SetCaption("Pasta de exportação:");
    edDiretorioExportacao = Add<TEdit>("edDiretorioExportacao");
    Inconsistencias_Padrao_Rel = Add<TInconsistencias_VEK>("Inconsistencias_Padrao_Rel");
    ScreenUserConfig = Add<TScreenUserConfig>("ScreenUserConfig");
}

void TfrRelatorio_Padrao_VEK::SetNameFormRel(std::string nome) {
    nameFormRel_ = std::move(nome);
    ScreenUserConfig->SetTela(nameFormRel_);
}

void TfrRelatorio_Padrao_VEK::FormShow() {
    TfrSimples_VEK::FormShow();
    if (FProcessoRoboSemDlg || nameFormRel_.empty()) return;
    // What an opener handed the screen (its employee, kind, competence) stays.
    ScreenUserConfig->AplicaValores(ScreenUserConfig->LeUsuario(Servico<DbContext>(), Host().Usuario().codigo),
                                    ListaObj().IsEmpty() ? std::set<std::string>{} : ScreenUserConfig->ScreenItemsEnable);
}

void TfrRelatorio_Padrao_VEK::FormClose(TCloseAction& action) {
    TfrSimples_VEK::FormClose(action);
    if (FProcessoRoboSemDlg || nameFormRel_.empty() || !Visible()) return;
    ScreenUserConfig->SalvaUsuario(Servico<DbContext>(), Host().Usuario().codigo);
}

TfrRelatorio_Padrao_VEK::~TfrRelatorio_Padrao_VEK() = default;

void TfrRelatorio_Padrao_VEK::SetExportacaoPDFColaborador(bool ativa) { spExportaPDFColaborador->SetVisible(ativa); }

void TfrRelatorio_Padrao_VEK::SetExportacaoEmailColaborador(bool ativa) { spEnviarEmailColaborador->SetVisible(ativa); }

void TfrRelatorio_Padrao_VEK::SetStateButton(bool habilitado) {
    for (TSpeedButton* b : {spPreviaImpressao, spExportaPDF, spExportaPDFColaborador, spExportar, spEnviarEmail,
                            spEnviarEmailColaborador, spPublicar, spConfigBaixaTarefa, spProtocolar})
        b->SetEnabled(habilitado);
}

void TfrRelatorio_Padrao_VEK::AdicionaArquivoIndividual(const std::string& nome) {
    if (std::find(arquivosIndividuais_.begin(), arquivosIndividuais_.end(), nome) == arquivosIndividuais_.end())
        arquivosIndividuais_.push_back(nome);
}

std::optional<std::string> TfrRelatorio_Padrao_VEK::SenhaArquivoPDF(const std::string&) const { return std::nullopt; }

void TfrRelatorio_Padrao_VEK::BeforeExportarSequencia(const TDateTime_VEK&, const TDateTime_VEK&) {}

void TfrRelatorio_Padrao_VEK::ExportarSequencia(const TDateTime_VEK& primeira, const TDateTime_VEK& segunda) {
    BeforeExportarSequencia(primeira, segunda);
    Executa(Destino::Pdf);
}

bool TfrRelatorio_Padrao_VEK::Dividindo() const {
    return destino_ == Destino::PdfColaborador || destino_ == Destino::EmailColaborador ||
           ((destino_ == Destino::Pdf || destino_ == Destino::Portal || (destino_ == Destino::Email && FGerarEmailIndividualizado)) &&
            DivideArquivos());
}

bool TfrRelatorio_Padrao_VEK::DivideArquivos() const { return ckDividirArquivos->Visible() && ckDividirArquivos->Checked(); }

void TfrRelatorio_Padrao_VEK::SetAtivaPDFDivideArquivos(bool ativa) {
    ckDividirArquivos->SetVisible(ativa);
    if (!ativa) ckDividirArquivos->SetChecked(false);
}

void TfrRelatorio_Padrao_VEK::Informa(const std::string& texto) {
    if (!FProcessoRoboSemDlg) DlgInfOk(this, texto);
}
void TfrRelatorio_Padrao_VEK::Avisa(const std::string& texto) {
    if (!FProcessoRoboSemDlg) DlgWarOk(this, texto);
}

void TfrRelatorio_Padrao_VEK::spExportaPDFClick(TObject*) { Executa(Destino::Pdf); }
void TfrRelatorio_Padrao_VEK::spExportaPDFColaboradorClick(TObject*) { Executa(Destino::PdfColaborador); }
void TfrRelatorio_Padrao_VEK::spExportarClick(TObject*) { Executa(Destino::Exportacao); }
void TfrRelatorio_Padrao_VEK::spEnviarEmailClick(TObject*) { Executa(Destino::Email); }
void TfrRelatorio_Padrao_VEK::spEnviarEmailColaboradorClick(TObject*) { Executa(Destino::EmailColaborador); }

std::string TfrRelatorio_Padrao_VEK::GetEmailListaArquivo(const std::string&) const { return {}; }
std::string TfrRelatorio_Padrao_VEK::GetNomeDestinatarioListaArquivo(const std::string&) const { return {}; }
std::string TfrRelatorio_Padrao_VEK::getDescricaoExportEmail() const { return "Segue em anexo: " + GetQuebraDescricao() + "."; }

std::string TfrRelatorio_Padrao_VEK::getDescricaoExportEmail(const std::string&) const { return getDescricaoExportEmail(); }
void TfrRelatorio_Padrao_VEK::spPublicarClick(TObject*) {
    if (!TGestaoWebZorel::Configurado(Host())) {
        const std::string texto = "O portal de relatórios não está configurado: informe \"vekreport.url\" no arquivo de configuração.";
        if (FProcessoRoboSemDlg)
            Inconsistencias_Padrao_Rel->Add_Erro(texto);
        else
            DlgWarOk(this, texto);
        return;
    }
    Executa(Destino::Portal);
}

std::string TfrRelatorio_Padrao_VEK::PrivilegioForm() const { return TControleUsuario::DireitoDaClasse(*this, ClassName()); }

std::vector<int> TfrRelatorio_Padrao_VEK::EmpresasImpressas() const { return {Host().Empresa()}; }

bool TfrRelatorio_Padrao_VEK::PodeImprimir() {
    if (Host().Usuario().administrador) return true;
    const std::string direito = PrivilegioForm();
    std::vector<int64_t> negadas;
    const std::vector<int> empresas = EmpresasImpressas();
    for (int empresa : empresas)
        if (!TControleUsuario::getPermissoes(*this, direito, empresa).Imprime()) negadas.push_back(empresa);
    if (negadas.empty()) return true;
    std::string texto = kSemImpressao;
    if (empresas.size() > 1) {
        // A report of every company names those the user may not print.
        texto.pop_back();
        texto += negadas.size() == 1 ? " na empresa " : " nas empresas ";
        for (size_t i = 0; i < negadas.size(); ++i) texto += (i > 0 ? ", " : "") + std::to_string(negadas[i]);
        texto += "!";
    }
    if (FProcessoRoboSemDlg)
        Inconsistencias_Padrao_Rel->Add_Erro(texto);
    else
        DlgWarOk(this, texto);
    return false;
}

void TfrRelatorio_Padrao_VEK::Executa(Destino destino) {
    FListaErros.clear();
    arquivos_.clear();
    // The screen names its individual files while it loads the data, before this base renders.
    arquivosIndividuais_.clear();
    previa_.clear();
    if (!PodeImprimir()) return;
    if ((destino == Destino::Email || destino == Destino::EmailColaborador) && !PodeEnviarEmail(destino)) return;
    destino_ = destino;
    struct Fim {
        TfrRelatorio_Padrao_VEK& tela;
        ~Fim() {
            if (!tela.pastaEnvio_.empty()) {
                std::error_code ignorado;
                std::filesystem::remove_all(tela.pastaEnvio_, ignorado);
                tela.pastaEnvio_.clear();
            }
            tela.destino_ = Destino::Previa;
            tela.SetStateButton(true);
        }
    } fim{*this};
    SetStateButton(false);
    spPreviaImpressaoClick(spPreviaImpressao);
}

std::string TfrRelatorio_Padrao_VEK::NomeExportacao(int empresa, std::string_view tipo, std::string_view competencia) {
    const std::string quem = empresa > 0 ? "E" + PadLeft(std::to_string(empresa), 5, '0') : std::string("EMPRESAS");
    return quem + "_" + std::string(tipo) + "_" + std::string(competencia);
}

// The screen's override loads the data, then calls this one to render to the destination asked.
void TfrRelatorio_Padrao_VEK::spPreviaImpressaoClick(TObject*) {
    FListaErros.clear();
    FListaAtencao.clear();
    FListaInformativos.clear();
    arquivos_.clear();
    if (FPreviaApenasCarregaDao) return;
    Renderiza();
}

void TfrRelatorio_Padrao_VEK::Renderiza() {
    previa_.clear();
    relatorio_ = std::make_unique<report::Report>();
    report::Report& r = *relatorio_;
    r.title = getTituloRelatorio();
    r.watermark = watermark_;
    if (Paisagem()) std::swap(r.page.width, r.page.height);
    const double largura = r.page.width - r.page.left - r.page.right;
    if (FCabecalho.FImprimir) {
        r.pageHeader.height = 14;
        r.pageHeader.AddText(0, 0, largura, 6, r.title, report::ReportAlign::Center, {"DejaVu Sans", 11, true});
        r.pageHeader.AddText(0, 7, largura / 2, 5, "Emitido em " + Host().DataAtual().GetParseToStr(FmtDate));
        r.pageHeader.AddText(largura / 2, 7, largura / 2, 5, "Página [Page] de [TotalPages]", report::ReportAlign::Right);
        r.pageHeader.AddLine(0, 13, largura, 13);
    }
    if (FRodape.FImprimir) {
        r.pageFooter.height = 7;
        r.pageFooter.AddLine(0, 1, largura, 1);
        r.pageFooter.AddText(0, 2, largura, 4, Host().ProductName(), report::ReportAlign::Left, {"DejaVu Sans", 7});
    }
    MontaRelatorio(r);
    // The company's own line under everything the page prints.
    if (FConfigRelatorio.FPersonalizacaoRodape) {
        r.pageFooter.height += 5;
        r.pageFooter.AddText(0, r.pageFooter.height - 4.5, largura, 4, "[RodapePersonalizacao]", report::ReportAlign::Center,
                             {"DejaVu Sans", 7});
        r.SetVariable("RodapePersonalizacao", DbValue(GetRodapePersonalizacao()));
    }
    if (Dividindo()) r.splitFormula = GetQuebraFormula();
    std::optional<report::ReportEngine> motor;
    try {
        motor.emplace(r);
        // The preview pages back and forth: it keeps every page. A file is written page by page.
        if (destino_ == Destino::Previa) previa_ = motor->Prepare();
    } catch (const Error& e) {
        FListaErros.push_back(e.what());
        return;
    }
    if (destino_ == Destino::Previa) {
        if (!FProcessoRoboSemDlg) MostraPrevia();
        return;
    }
    Grava(*motor);
}

// A file of one employee opens only with his password when the company asks for it; one that
// cannot have its password (none to form, or a file type that has none) is not left behind
// unprotected. `documento` holds each file's document.
void TfrRelatorio_Padrao_VEK::ProtegeArquivos(const std::vector<report::PreparedReport>& documentos,
                                              const std::vector<size_t>& documento, report::ReportFormat formato) {
    std::vector<std::filesystem::path> protegidos;
    for (size_t i = 0; i < arquivos_.size(); ++i) {
        const std::optional<std::string> senha = SenhaArquivoPDF(documentos.at(documento.at(i)).splitValue);
        try {
            if (senha && formato != report::ReportFormat::Pdf)
                throw Error("só o PDF tem senha: " + arquivos_[i].filename().string());
            if (senha && senha->empty()) throw Error("sem senha para o arquivo " + arquivos_[i].filename().string());
            if (senha) report::ProtegePdf(arquivos_[i], *senha);
            protegidos.push_back(arquivos_[i]);
        } catch (const std::exception& e) {
            std::error_code ignorado;
            std::filesystem::remove(arquivos_[i], ignorado);
            FListaErros.push_back(std::string("O arquivo protegido por senha não foi gerado: ") + e.what());
        }
    }
    arquivos_ = std::move(protegidos);
}

// The pages of every document of the preview, one after another, in the host's page viewer.
void TfrRelatorio_Padrao_VEK::MostraPrevia() {
    TPreviewRequest pedido;
    pedido.caption = "Prévia - " + getTituloRelatorio();
    pedido.sender = this;
    std::vector<std::pair<size_t, size_t>> paginas;  // document, page
    for (size_t d = 0; d < previa_.size(); ++d) {
        for (size_t p = 0; p < previa_[d].pages.size(); ++p) {
            pedido.pages.push_back({previa_[d].pageWidth, previa_[d].pageHeight});
            paginas.emplace_back(d, p);
        }
    }
    if (paginas.empty()) return;
    if (OnClickObject) pedido.click = [this](size_t pagina, double x, double y) { return ClicaNaPrevia(pagina, x, y); };
    pedido.render = [this, paginas](size_t pagina, double pixelsPorMm) {
        const auto [documento, daquele] = paginas.at(pagina);
        report::PageRaster raster = report::RenderPage(previa_[documento], daquele, pixelsPorMm);
        return TPageImage{raster.width, raster.height, raster.stride, std::move(raster.pixels)};
    };
    Dialogs().ShowPreview(pedido);
}

bool TfrRelatorio_Padrao_VEK::ClicaNaPrevia(size_t pagina, double x, double y) {
    for (const report::PreparedReport& documento : previa_) {
        if (pagina >= documento.pages.size()) {
            pagina -= documento.pages.size();
            continue;
        }
        const report::PreparedReport::Hotspot* objeto = documento.HotspotAt(pagina, x, y);
        if (objeto == nullptr || !OnClickObject) return false;
        // Copied: the handler may start another preview, which replaces these documents.
        const std::string nome = objeto->name, tag = objeto->tag;
        OnClickObject(nome, tag);
        return true;
    }
    return false;
}

void TfrRelatorio_Padrao_VEK::MostraResultadoSaida(TInconsistencias_VEK& lista) {
    for (const auto& t : FListaErros) lista.Add_Erro(t);
    for (const auto& t : FListaAtencao) lista.Add_Atencao(t);
    if (FProcessoRoboSemDlg) {
        // The task reports the files it wrote among its occurrences.
        for (const auto& t : FListaInformativos) lista.Add_Informativo(t);
        return;
    }
    if (lista.Count() > 0) lista.Execute();
    std::string arquivos;
    for (const auto& t : FListaInformativos) arquivos += (arquivos.empty() ? "" : "\n") + t;
    if (!arquivos.empty()) DlgInfOk(this, arquivos);
}

std::filesystem::path TfrRelatorio_Padrao_VEK::Pasta() {
    if (SoParaEnvio()) {
        // files that only wait for their sending: a folder of this run, removed after it
        if (pastaEnvio_.empty()) {
            std::string modelo = (std::filesystem::temp_directory_path() / "paymodule-envio-XXXXXX").string();
            if (mkdtemp(modelo.data()) == nullptr) throw Error("não foi possível criar a pasta temporária do envio");
            pastaEnvio_ = modelo;
        }
        return pastaEnvio_;
    }
    const std::string pasta(Trim(FProcessoRoboSemDlg ? FDirProcessoRoboSemDlg : edDiretorioExportacao->Text()));
    return pasta;
}

// The documents (their break values, without pages) stay for the files' passwords and e-mails.
void TfrRelatorio_Padrao_VEK::Grava(report::ReportEngine& motor) {
    const std::filesystem::path pasta = Pasta();
    if (pasta.empty()) {
        FListaErros.push_back(kSemPasta);
        return;
    }
    const report::ReportFormat formato =
        destino_ == Destino::Exportacao ? kFormatosRelatorio[std::max(0, cbFormatoExportacao->ItemIndex())].formato
        : PorEmail()                    ? envio_.formato
                                        : report::ReportFormat::Pdf;
    std::vector<report::PreparedReport>& documentos = previa_;
    try {
        std::filesystem::create_directories(pasta);
        if (!relatorio_->splitFormula.empty()) {
            // One file that cannot be written is told; the others are written all the same.
            const std::string sufixo = GetQuebraSufixo();
            report::SplitFiles gravados = report::WriteSplit(
                formato, motor, pasta, [&](const report::PreparedReport& d) { return d.splitValue + sufixo; }, documentos);
            arquivos_ = std::move(gravados.files);
            for (std::string& falha : gravados.failures) FListaErros.push_back(std::move(falha));
            ProtegeArquivos(documentos, gravados.documents, formato);
            if (PorEmail()) EnviaEmails(documentos, gravados.documents);
        } else {
            // The whole report goes under the export file name, attended or not; a per-employee
            // output that has no break is one file under the screen's PDF name.
            const std::string nome =
                destino_ == Destino::PdfColaborador || destino_ == Destino::EmailColaborador ? GetNomeArquivoPDF() : exportFileName_;
            // without a name of its own, the report's title: never one name that every report shares
            const std::filesystem::path arquivo =
                pasta / report::SafeFileName(nome, report::Extension(formato), report::SafeFileName(getTituloRelatorio(), ""));
            // the same report and model writes its file again; another one's is refused, named
            const std::filesystem::path chave = std::filesystem::absolute(arquivo).lexically_normal();
            const std::string autor = ClassName() + "|" + ModeloDoArquivo();
            if (const auto gravado = GravadosNestaExecucao().find(chave);
                gravado != GravadosNestaExecucao().end() && gravado->second != autor) {
                FListaErros.push_back("O arquivo " + arquivo.string() +
                                      " já foi gravado nesta execução por outro relatório ou modelo e não foi substituído.");
                return;
            }
            documentos = report::WriteReport(formato, motor, arquivo);
            GravadosNestaExecucao()[chave] = autor;
            arquivos_ = {arquivo};
            if (PorEmail()) EnviaEmails(documentos, std::vector<size_t>{0});
        }
        if (destino_ == Destino::Portal) Publica();
    } catch (const std::exception& e) {
        FListaErros.push_back(e.what());
        return;
    }
    if (SoParaEnvio()) return;
    for (const auto& a : arquivos_) FListaInformativos.push_back("Arquivo gerado: " + a.string());
}

namespace {

std::string TipoMime(const std::filesystem::path& arquivo) {
    const std::string ext = arquivo.extension().string();
    if (ext == ".pdf") return "application/pdf";
    if (ext == ".xlsx") return "application/vnd.openxmlformats-officedocument.spreadsheetml.sheet";
    if (ext == ".csv") return "text/csv";
    if (ext == ".txt") return "text/plain";
    if (ext == ".html") return "text/html";
    return "application/octet-stream";
}

}  // namespace

bool TfrRelatorio_Padrao_VEK::PodeEnviarEmail(Destino destino) {
    if (!ConfiguracaoSMTP::ExisteConfiguracaoSMTP(Servico<DbContext>())) {
        if (FProcessoRoboSemDlg)
            Inconsistencias_Padrao_Rel->Add_Erro(kSemSMTP);
        else
            DlgWarOk(this, kSemSMTP);
        return false;
    }
    // Split e-mails go each to its own recipient: nobody to type.
    const bool porColaborador = destino == Destino::EmailColaborador || (FGerarEmailIndividualizado && DivideArquivos());
    auto* dialogo = Create<TfrEnvioEmailRelatorio>(this, nameFormRel_, porColaborador);
    struct Libera {
        TfrRelatorio_Padrao_VEK& tela;
        TfrEnvioEmailRelatorio* dialogo;
        ~Libera() { tela.DestroyComponent(dialogo); }
    } libera{*this, dialogo};
    dialogo->SetMensagem(GetQuebraDescricao(), getDescricaoExportEmail());
    if (const std::optional<int> tipo = TipoArquivoEmailPadrao()) dialogo->FixaTipoArquivo(*tipo);
    if (FProcessoRoboSemDlg) {
        // Nobody to ask: what the dialog keeps goes, if it can.
        if (const std::string recusa = porColaborador ? std::string() : TfrEnvioEmailRelatorio::ConfereDestinatarios(dialogo->Destinatarios());
            !recusa.empty()) {
            Inconsistencias_Padrao_Rel->Add_Erro(recusa);
            return false;
        }
    } else if (dialogo->ShowModal() != mrOk) {
        return false;
    }
    envio_.para = dialogo->Destinatarios();
    envio_.assunto = dialogo->Assunto().empty() ? GetQuebraDescricao() : dialogo->Assunto();
    envio_.texto = dialogo->Texto();
    envio_.formato = dialogo->Formato();
    return true;
}

// The grouped e-mail takes every file to the addresses typed; the per-employee one takes each
// employee's file to him. What was not sent is an error of the output, never a success.
void TfrRelatorio_Padrao_VEK::EnviaEmails(const std::vector<report::PreparedReport>& documentos,
                                          const std::vector<size_t>& documento) {
    if (arquivos_.empty()) {
        FListaAtencao.push_back("Não há arquivo a enviar por e-mail.");
        return;
    }
    std::optional<TDadosSMTP> conta;
    try {
        conta = ConfiguracaoSMTP::Le(Servico<DbContext>(), Host());
    } catch (const Error& e) {
        FListaErros.push_back(std::string("Erro ao enviar e-mail: ") + e.what());
        return;
    }
    if (!conta) {
        FListaErros.push_back(kSemSMTP);
        return;
    }
    std::unique_ptr<TEmail_VEK> cliente;
    try {
        cliente = std::make_unique<TEmail_VEK>(*conta);
    } catch (const Error& e) {
        FListaErros.push_back(std::string("Erro ao enviar e-mail: Verifique a configuração SMTP. ") + e.what());
        return;
    }
    auto envia = [&](TMensagemEmail mensagem) {
        for (const TResultadoEnvioEmail& r : cliente->Envia(mensagem)) {
            if (r.enviado)
                FListaInformativos.push_back("E-mail enviado para " + r.destinatario + ".");
            else
                FListaErros.push_back("E-mail não enviado para " + r.destinatario + ": " + r.erro);
        }
    };
    if (destino_ == Destino::Email && relatorio_->splitFormula.empty()) {
        TMensagemEmail mensagem;
        mensagem.para = envio_.para;
        mensagem.assunto = envio_.assunto;
        mensagem.corpo = envio_.texto;
        for (const auto& a : arquivos_) mensagem.anexos.push_back({a, a.filename().string(), TipoMime(a), std::nullopt});
        envia(std::move(mensagem));
        return;
    }
    // Each employee's text is the screen's, asked now that the run knows whether his file has a password.
    const std::string descricao = GetQuebraDescricao();
    for (size_t i = 0; i < arquivos_.size(); ++i) {
        const std::string& quebra = documentos.at(documento.at(i)).splitValue;
        const std::string para(Trim(GetEmailListaArquivo(quebra)));
        if (para.empty()) {
            FListaErros.push_back("E-mail não enviado: " + quebra + " não tem e-mail cadastrado.");
            continue;
        }
        TMensagemEmail mensagem;
        mensagem.para = {para};
        mensagem.assunto = descricao + " - " + quebra;
        mensagem.corpo = ReplaceAll(getDescricaoExportEmail(quebra), "<NOME_DESTINATARIO>", std::string(Trim(GetNomeDestinatarioListaArquivo(quebra))));
        mensagem.anexos.push_back({arquivos_[i], arquivos_[i].filename().string(), TipoMime(arquivos_[i]), std::nullopt});
        envia(std::move(mensagem));
    }
}

// One publisher at a time: a second one is told who publishes and publishes nothing. What the
// portal refused, and any line of its notice that tells an error, is an error of the output.
void TfrRelatorio_Padrao_VEK::Publica() {
    if (arquivos_.empty()) {
        FListaAtencao.push_back("Não há arquivo a publicar no portal de relatórios.");
        return;
    }
    TAcessoExclusivo acesso(Servico<DbContext>(), kAcessoPublicacao, Host().Usuario().codigo, Host().Usuario().nome);
    if (const std::optional<TAcessoExclusivo::TDono> dono = acesso.Adquire()) {
        FListaErros.push_back("A publicação no portal de relatórios está sendo feita" + TAcessoExclusivo::Onde(*dono) +
                              ": nada foi publicado. Aguarde o fim dela e publique novamente.");
        return;
    }
    std::unique_ptr<TGestaoWebZorel> cliente;
    try {
        cliente = std::make_unique<TGestaoWebZorel>(Host());
    } catch (const Error& e) {
        FListaErros.push_back(std::string("Relatório não publicado no portal: ") + e.what());
        return;
    }
    const std::vector<int> empresas = EmpresasImpressas();
    cliente->FItemRelatorio = itemVekReport_.empty() ? ClassName() : itemVekReport_;
    cliente->FCodEmp = FTolve_CodEmp > 0 ? FTolve_CodEmp : empresas.size() == 1 ? empresas.front() : 0;
    cliente->FReferencia = FTolve_Referencia;
    int publicados = 0;
    for (const std::filesystem::path& arquivo : arquivos_) {
        cliente->FArquivo = arquivo.string();
        cliente->FArquivoStream.clear();
        bool publicado = false;
        for (int tentativa = 0; tentativa < std::max(1, FTentativasEnvio_VekReport) && !publicado; ++tentativa)
            publicado = cliente->EnviaRelatorioNuvem(FEnviarEmailVekReport);
        const std::string nome = arquivo.filename().string();
        if (publicado) {
            ++publicados;
            FListaInformativos.push_back("Relatório publicado no portal: " + nome + ".");
        } else {
            FListaErros.push_back("Relatório não publicado no portal: " + nome + ": " + cliente->FMensagem);
        }
    }
    if (publicados == 0) return;
    std::string aviso = ReplaceAll(ReplaceAll(cliente->EnviaAvisoVEKReport(), "\r", ""), "\n", "");
    for (size_t inicio = 0; inicio <= aviso.size();) {
        const size_t fim = std::min(aviso.find("<br />", inicio), aviso.size());
        const std::string parte(Trim(std::string_view(aviso).substr(inicio, fim - inicio)));
        if (!parte.empty()) (TGestaoWeb::TextoDeErro(parte) ? FListaErros : FListaInformativos).push_back(parte);
        inicio = fim + 6;
    }
}

}  // namespace pm
