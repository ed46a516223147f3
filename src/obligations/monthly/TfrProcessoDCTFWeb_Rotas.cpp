// The start of a DCTFWeb run: the access profile, the robot's job and the route that obtains the
// documents; the robot's files sorted out and the transmission events of pending declarations.
#include <unistd.h>

#include <ctime>
#include <fstream>
#include <set>
#include <thread>

#include "obligations/monthly/ClassesDCTFWeb.h"
#include "obligations/monthly/LeitorDARFDCTFWeb.h"
#include "obligations/monthly/TConsultaDCTFWeb.h"
#include "obligations/monthly/TConsultaEmpresaGuias.h"
#include "platform/veklink/IIntegraContador.h"
#include "obligations/monthly/TParametrosEnvioDCTFWeb.h"
#include "obligations/monthly/TRetornoDCTFWeb.h"
#include "obligations/monthly/TfrProcessoDCTFWeb.h"
#include "platform/core/CpfCnpj.h"
#include "platform/core/Error.h"
#include "platform/core/Texts.h"
#include "platform/core/WholeFile.h"
#include "platform/db/DbContext.h"
#include "platform/db/DbRows.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/TCheckBox.h"
#include "platform/ui/TEdit_Competencia_VEK.h"
#include "platform/ui/TEdit_Diretorio_Padrao_VEK.h"
#include "platform/vekbase/ZipArchive.h"
#include "platform/vekcontrols/TEdit_Codigo_Search_VEK.h"
#include "platform/vekcontrols/TInconsistencias_VEK.h"
#include "platform/vekcontrols2/TevtFechaEvPerZorel.h"
#include "platform/vekcontrols2/TevtReabreEvPerZorel.h"
#include "platform/vekcontrols2/TipoEventoESocial.h"
#include "platform/veklink/IUrlOpener.h"
#include "platform/veklink/PerfilAcesso.h"
#include "platform/veklink/TGestaoCertificados.h"
#include "platform/veklink/PastaPrograma.h"
#include "platform/veklink/THostContext.h"
#include "platform/vekmodule/TfrChromium_eCAC_DCTFWeb.h"

namespace pm {

namespace fs = std::filesystem;

namespace {

// An Integra Contador answer holds one PDF of a declaration, receipt or DARF: some hundred KB.
constexpr ZipLimits kLimitesRespostaIC{16u << 20, 32u << 20};

// Local time in the given format. The buffer takes 23 characters and the terminator; strftime
// leaves it undefined when the result does not fit, so a longer format needs a larger buffer. The
// two formats used here give 8 and 14 characters.
std::string Carimbo(const char* formato) {
    const std::time_t agora = std::time(nullptr);
    std::tm tm{};
    localtime_r(&agora, &tm);
    char texto[24];
    std::strftime(texto, sizeof texto, formato, &tm);
    return texto;
}

// At most five digits, and two threads may share them after the remainder; the folder names that
// use it also carry a time stamp and a sequence number.
std::string IdThread() { return std::to_string(std::hash<std::thread::id>{}(std::this_thread::get_id()) % 100000); }

// "202405" becomes "05/2024"; a shorter text, such as the year alone, comes back unchanged.
std::string MesAno(const std::string& yyyymm) {
    return yyyymm.size() >= 6 ? yyyymm.substr(4, 2) + "/" + yyyymm.substr(0, 4) : yyyymm;
}

// The web service's stored answers: the service, the name of its copy and what a missing copy logs.
struct ServicoIC {
    int servico;
    const char* prefixo;
    const char* faltou;
    std::string TfrProcessoDCTFWeb::*arquivo;
};
// The numbers are those of kCodigosIC for the same three services. An answer of a service absent
// from this table is extracted but yields no document.
constexpr ServicoIC kServicosIC[] = {
    {7, "Guia_", "Não gravou a guia.", &TfrProcessoDCTFWeb::FArqDARF},
    {8, "Recibo_", "Não gravou o recibo.", &TfrProcessoDCTFWeb::FArqRecibo},
    {9, "Declaracao_", "Não gravou a Declaração.", &TfrProcessoDCTFWeb::FArqDeclaracao},
};

// The requests of the web service by the service they name.
struct CodigoServicoIC {
    // Written in capitals because RotaPedidos compares it with the request's identifier after
    // ToUpper.
    const char* id;
    int codigo;
};
constexpr CodigoServicoIC kCodigosIC[] = {
    {"GERARGUIA31", 7}, {"CONSRECIBO32", 8}, {"CONSDECCOMPLETA33", 9}, {"TRANSDECLARACAO310", 10}, {"CONSXMLDECLARACAO38", 11}};

}  // namespace

// Queries the database on each call. Where only the digits may count, as in comparisons, the
// callers pass the result through OnlyDigits.
std::string TfrProcessoDCTFWeb::DocumentoEmpresa() const {
    return TConsultaEmpresaGuias::Documento(Servico<DbContext>(), edCODEMP->ValorInteger());
}

// Works from FDocumentoCertificado as it stands, so the certificate's document must be filled in
// before the run starts.
int TfrProcessoDCTFWeb::PerfilAcesso() const {
    return TConsultaEmpresaGuias::PerfilAcesso(Servico<DbContext>(), edCODEMP->ValorInteger(), DocumentoEmpresa(),
                                               FDocumentoCertificado);
}

void TfrProcessoDCTFWeb::LimpaCacheNavegador() {
    // only this workstation's and this user's cache of the embedded browser: another user's or
    // another program's folder that happens to hold "cacheT" in its name is not ours
    char maquina[256] = {};
    ::gethostname(maquina, sizeof maquina - 1);
    // getenv gives null when USER is not set; the folder name then simply ends in the underscore.
    const char* usuario = std::getenv("USER");
    const fs::path cache = PastaPrograma(Host()) / ("cacheT_" + std::string(maquina) + "_" + (usuario ? usuario : ""));
    std::error_code ec;
    // A link standing in the folder's place is left alone. The error code takes any failure, so a
    // cache that cannot be removed does not stop the run.
    if (fs::is_directory(cache, ec) && !fs::is_symlink(cache, ec)) fs::remove_all(cache, ec);
}

// Clears what an earlier run on the same form left, copies the user's choices to FDados, settles
// the access profile and hands over to exactly one of four routes. The clearing has to come first,
// because the portal's registration and the routes already add messages and paths.
void TfrProcessoDCTFWeb::InicioProcesso() {
    TfrProcesso_Empresa_Padrao_VEK::InicioProcesso();
    LimpaCacheNavegador();
    FMsgBaixados.clear();
    // An unattended run starts with this false; the stored-answer and request routes set it to
    // true as their last step.
    FSemafaroServico = !Automatico();
    FChromium.reset();
    FInconsistencia.clear();
    transmitiu_ = salvouArquivos_ = false;
    mensagemTransmissao_.clear();
    // pProcessaArq skips only empty paths, so a path left from an earlier run would be delivered
    // again as if it belonged to this one.
    FArqDARF.clear();
    FArqRecibo.clear();
    FArqDeclaracao.clear();
    const std::string documento = DocumentoEmpresa();
    // Must come before the assignments below, which fill the structure again for this run.
    FDados.pInicializa();
    FDados.FCodEmp = edCODEMP->ValorInteger();
    FDados.FPer_Inicial = PeriodoInicial();
    FDados.FPer_Final = PeriodoFinal();
    FDados.FTransmitir = ckTransmitirGuia->Checked();
    FDados.FGuia_Baixar = ckDARF_Baixar->Checked();
    FDados.FGuia_VEK_Report = ckDARF_VEKReport->Checked();
    FDados.FGuia_Email = ckDARF_Email->Checked();
    FDados.FGuia_Email_Esc = FEmailEsc_DARF;
    FDados.FDeclaracao_Baixar = ckDeclaracao_baixar->Checked();
    FDados.FDeclaracao_VEK_Report = ckDeclaracao_VEKReport->Checked();
    FDados.FDeclaracao_Email = ckDeclaracao_email->Checked();
    FDados.FDeclaracao_Email_Esc = FEmailEsc_Declaracao;
    FDados.FRecibo_Baixar = ckRecibo_Baixar->Checked();
    FDados.FRecibo_VEK_Report = ckRecibo_VEKReport->Checked();
    FDados.FRecibo_Email = ckRecibo_Email->Checked();
    FDados.FRecibo_Email_Esc = FEmailEsc_Recibo;
    FDados.FEmailEscritorio = FEmailEscritorio;
    FDados.FVisualizar_Arqs = ckVisualizarPDFs->Checked();
    FDados.FEnvioEmailVEKReport = ckVEKReportEnviarEmail->Checked();
    FDados.FDiretorioArqs = edDiretorio->Text();
    FDados.FCNPJEmp = documento;
    FDados.FCodQTZ = FCodQTZ;
    FDados.FData = edCompetencia->GetData();
    // Zero means no scheduling code was given, and the value pInicializa left is kept.
    if (FCodAgenTolve != 0) FDados.FCodAgenTolve = FCodAgenTolve;
    FDados.FAnual = Anual();
    // Done before any route runs, so the report codes are registered by the time a document is
    // published. FInconsistencia is already cleared, so a failure here stays in the run's
    // messages.
    if (AlgumVEKReport()) RegistraRelatoriosPortal();

    pGravaLog("Determinando o perfil de acesso:");
    const int perfil = PerfilAcesso();
    const char* nome = NomePerfilAcesso(static_cast<TPerfilAcesso>(perfil));
    if (perfil == opMeuPerfil) {
        pGravaLog(std::string("   CNPJ da empresa é igual ao do certificado digital: ") + nome);
    } else {
        pGravaLog("   CNPJ da empresa não confere com o do certificado, verificando se pertence ao sócio responsável");
        pGravaLog(std::string(perfil == opRepresentante ? "   Certificado digital pertence ao sócio da empresa: "
                                                         : "   Certificado digital não pertence ao sócio da empresa: ") +
                  nome);
    }
    // The embedded browser needs both the service host and the support switch; in every other case
    // the robot is used.
    const bool robo = !(Host().IsServiceZorel() && Host().Switch(kSwitchNavegadorEmbutido));
    TParametrosEnvioDCTFWeb job(Host());
    job.FVersaoNAV = FVersaoNAV;
    // The embedded browser works from FDados instead, so its run leaves the job unfilled.
    if (robo || FIsIntegraContador) PreencheJob(job, perfil);
    // The web service takes precedence over robot and browser. Status 2 selects the answers
    // already stored; with another status the requests are sent.
    if (FIsIntegraContador && FCodStatusIC == 2) RotaArmazenada();
    else if (FIsIntegraContador) RotaPedidos(job);
    else if (robo) RotaRobo(job);
    else RotaNavegador(perfil);
}

void TfrProcessoDCTFWeb::PreencheJob(TParametrosEnvioDCTFWeb& job, int perfil) {
    // Reduced to digits because both the comparison with the certificate and the length test for a
    // CPF, 11 digits, would fail on punctuation.
    const std::string documento = OnlyDigits(DocumentoEmpresa());
    // Without a Reinf record the job keeps its own defaults for both flags.
    if (const auto reinf = TConsultaDCTFWeb::Reinf(Servico<DbContext>(), edCODEMP->ValorInteger())) {
        job.SetNaoTemReinf(reinf->semReinf);
        job.SetNaoTemReinfRET(reinf->semRetencao);
    }
    job.SetPeriodoApuracao(std::to_string(PeriodoInicial()));
    job.SetPeriodoApuracaoFim(std::to_string(PeriodoFinal()));
    // A document is fetched if any destination wants it, not just the download box: mail to the
    // company, mail to the office and the portal need the file too. The same holds for the receipt
    // and the declaration below.
    job.SetBaixarGuia(ckDARF_Baixar->Checked() || ckDARF_VEKReport->Checked() || ckDARF_Email->Checked() || FEmailEsc_DARF);
    job.SetBaixarRecibo(ckRecibo_Baixar->Checked() || ckRecibo_VEKReport->Checked() || ckRecibo_Email->Checked() ||
                        FEmailEsc_Recibo);
    job.SetBaixarDeclaracao(ckDeclaracao_baixar->Checked() || ckDeclaracao_VEKReport->Checked() ||
                            ckDeclaracao_email->Checked() || FEmailEsc_Declaracao);
    job.SetTransmitir(ckTransmitirGuia->Checked());
    // The browser window is shown only in an attended run by a support user.
    job.SetExibirBrowser(!Automatico() && Host().IsCodigoSuporte());
    job.SetRepresentanteLegal(perfil == opRepresentante);
    // Follows the plain comparison of the two documents, not the profile, so a certificate of the
    // responsible partner can set both this and SetRepresentanteLegal.
    job.SetProcurador(documento != OnlyDigits(FDocumentoCertificado));
    job.SetDeveTrocarPerfil(perfil != opMeuPerfil);
    job.SetCNPJPerfil(documento);
    job.SetDocEmpresa(documento);
    job.SetCodEmpresa(edCODEMP->ValorInteger());
    job.SetDocCertificado(FDocumentoCertificado);
    // an individual employer (a CPF) asks for the PF_ categories, which only the web service knows
    job.SetPerfilPF(documento.size() == 11 && FIsIntegraContador);
    job.SetIsTolve(Automatico());
    const int inicio = PeriodoInicial(), fim = PeriodoFinal();
    // Distance in months between the two ends. From 202311 to 202402: (2024 - 2023) * 12 + 2 - 11
    // = 3. The annual mode counts as a single period, so it takes 0.
    const int meses = Anual() ? 0 : (fim / 100 - inicio / 100) * 12 + fim % 100 - inicio % 100;
    // Both ends count, so the example above gets four times the limit. The limit is multiplied in
    // place, which means a job may be filled only once.
    job.FTempoLimite *= meses + 1;
    if (certificados_) job.FPastaCertificados = certificados_->Pasta();
}

// Takes the documents from the stored answers: each zip is written to disk, extracted, and its PDF
// copied under a fixed name whose path goes into the matching FArq field. Delivery happens once,
// after all answers, so one e-mail can carry the three documents together. The result is left in
// FDCTFWebOK and FLastError.
void TfrProcessoDCTFWeb::RotaArmazenada() {
    const int empresa = edCODEMP->ValorInteger();
    // The annual period is the year with 13: 2024 * 100 + 13 gives 202413, and `mesAno` becomes
    // "132024". The month 202405 gives "052024".
    FPeriodo = std::to_string(Anual() ? edCompetencia->GetData().Year() * 100 + 13 : PeriodoInicial());
    const std::string mesAno = Anual() ? "13" + FPeriodo.substr(0, 4) : FPeriodo.substr(4, 2) + FPeriodo.substr(0, 4);
    DbContext& db = Servico<DbContext>();
    const std::vector<TConsultaDCTFWeb::Documento> documentos = TConsultaDCTFWeb::DocumentosDasRespostas(db, agendamento_);
    const fs::path pasta = PastaPrograma(Host()) / "temp" / "IntegraContador";
    // Also the folder where pProcessaArq puts the copies named by their portal keys.
    FCaminhoDownload = pasta.string();
    // Finding nothing is only logged. The flow continues with empty paths, so no document is
    // delivered, but an unattended run is still recorded in the checking centre.
    if (documentos.empty())
        LogTolve("Não encontrou nenhum arquivo. (IC.BDCODAGENDAMENTO = " + std::to_string(agendamento_.agendamento) +
                 ") and (IC.BDCODEMP = " + std::to_string(agendamento_.empresa) + ") and (IC.BDCODPLANOTOLVE = " +
                 std::to_string(agendamento_.plano) + ") and (IC.BDORDEMAGENDAMENTO = " + std::to_string(agendamento_.ordem));
    for (const TConsultaDCTFWeb::Documento& documento : documentos) {
        fs::create_directories(pasta);
        // each answer's own working folder: two answers never see each other's members
        const fs::path zip = pasta / ("E" + std::to_string(empresa) + "_IntegraContador_" + IdThread() + "_" +
                                      Carimbo("%d%H%M%S") + "_" + std::to_string(++sequenciaPasta_) + ".zip");
        // Derived from the zip's name, so it is as distinct as the zip itself.
        const fs::path extraidos = zip.parent_path() / (zip.stem().string() + "_pdf");
        WriteWholeFile(zip, documento.zip);
        fs::create_directories(extraidos);
        fs::path ultimo;
        try {
            const ZipExtraction e = ZipArchive(zip).Extract("*", extraidos, kLimitesRespostaIC);
            // A refused member is logged and does not discard the ones that were extracted.
            for (const ZipRefusal& r : e.refused)
                LogTolve("Erro ao extrair arquivos o(s) arquivo(s) PDF do Integra Contador: " + r.member + ": " + r.reason);
            if (e.overArchiveLimit)
                LogTolve("Erro ao extrair arquivos o(s) arquivo(s) PDF do Integra Contador: a resposta excede o limite de " +
                         std::to_string(kLimitesRespostaIC.archiveBytes >> 20) + " MB descompactados.");
            // If several files come out, the last one extracted stands for the answer.
            if (!e.files.empty()) ultimo = e.files.back();
        } catch (const Error& e) {
            // The failure is only logged; `ultimo` stays empty, which leads to the "Não gravou"
            // entry below for the three document services.
            LogTolve(std::string("Erro ao extrair arquivos o(s) arquivo(s) PDF do Integra Contador: ") + e.what());
        }
        const int servico = documento.servico;
        for (const ServicoIC& s : kServicosIC) {
            if (s.servico != servico) continue;
            // Unlike the working files, this name is fixed by service, company and period, as in
            // "Guia_12_052024.pdf", so a later answer or a new run replaces the earlier copy.
            const fs::path copia = pasta / (s.prefixo + std::to_string(empresa) + "_" + mesAno + ".pdf");
            std::error_code ec;
            if (!ultimo.empty()) fs::copy_file(ultimo, copia, fs::copy_options::overwrite_existing, ec);
            if (ultimo.empty() || ec || !fs::exists(copia)) {
                LogTolve(s.faltou + copia.string());
            } else {
                this->*s.arquivo = copia.string();
                // The balance and due date must be read before Entrega, because the DARF's portal
                // key is built from them.
                if (servico == 7) LeDARF();
            }
        }
        std::error_code ec;
        // The working files go after each answer; a failure to remove them is ignored, since the
        // document already has its own copy.
        fs::remove_all(extraidos, ec);
        fs::remove(zip, ec);
    }
    Entrega(true);
    if (Automatico()) {
        LogTolve("Iniciando gravação na central de conferências.");
        pGravarNaCentralConferencia(empresa, FArqDeclaracao, FArqRecibo, FArqDARF, std::stoi(FPeriodo));
    }
    LogTolve("Finalizando gravação na central de conferências.");
    // Any message gathered on the way, even from the delivery, makes the run not OK, and the
    // latest one becomes the error shown to the scheduler.
    FDCTFWebOK = FInconsistencia.empty();
    if (!FInconsistencia.empty()) FLastError = FInconsistencia.back();
    FSemafaroServico = true;
}

// Turns the job into a list of requests and passes them to the server in order, stopping at the
// first error. No document is obtained here: the route ends once the requests are handed over.
void TfrProcessoDCTFWeb::RotaPedidos(TParametrosEnvioDCTFWeb& job) {
    const TJsonOrdenado pedidos = job.fDadosJson(true, false);
    // this route shows only the list: what the start found (the portal's registration) goes in it
    for (const std::string& m : FInconsistencia) Inconsistencias->Add_Erro(m);
    if (integraContador_ == nullptr) {
        FLastError = "O servidor do Integra Contador não está configurado nesta instalação: os pedidos da DCTFWeb não foram enviados.";
        FInconsistencia.push_back(FLastError);
        Inconsistencias->Add_Erro(FLastError);
        FSemafaroServico = true;
        return;
    }
    // Holds what all requests share; each one starts as a copy of it. The taxpayer's name stays at
    // its default when the company has no contact.
    TPedidoIntegraContador base;
    base.empresa = edCODEMP->ValorInteger();
    base.referencia = PeriodoInicial();
    base.documento = OnlyDigits(DocumentoEmpresa());
    if (const auto contato = TConsultaEmpresaGuias::ContatoNaCompetencia(Servico<DbContext>(), base.empresa))
        base.nomeContribuinte = contato->nome;
    base.versaoSistema = Host().Setting("programa.versao");
    bool enviarAgora = true;
    for (const TJsonOrdenado& pedido : pedidos.Elementos()) {
        const TJsonOrdenado* dados = pedido.Get("pedidoDados");
        // A request without "pedidoDados" gets an empty identifier, which matches no entry of
        // kCodigosIC, so its service code keeps the default.
        const std::string id = dados == nullptr ? std::string() : ToUpper(dados->Text("idServico"));
        TPedidoIntegraContador p = base;
        p.pedido = pedido;
        p.idServico = "\"" + id + "\"";
        // Read before the update at the end of the loop, so the XML consultation itself still goes
        // at once. With CONSXMLDECLARACAO38 followed by TRANSDECLARACAO310, the first carries true
        // and the second false.
        p.enviarAgora = enviarAgora;
        for (const CodigoServicoIC& c : kCodigosIC)
            if (id == c.id) p.codigoServico = c.codigo;
        // An empty text means success. On an error the remaining requests are not handed over,
        // while the earlier ones stay with the server.
        FLastError = integraContador_->fEnviaWEBVEK(p);
        if (!FLastError.empty()) {
            FInconsistencia.push_back(FLastError);
            Inconsistencias->Add_Erro(FLastError);
            break;
        }
        // the transmission waits for the declaration's XML the server consults first
        if (p.codigoServico == 11) enviarAgora = false;
    }
    // The messages from the start of the run share this list, so a failed portal registration also
    // makes the result not OK.
    FDCTFWebOK = FInconsistencia.empty();
    if (!FInconsistencia.empty()) FLastError = FInconsistencia.back();
    FSemafaroServico = true;
}

// Gives the robot a folder of its own, runs it and reads its result. On success pProcessaArqOrlo
// takes over and reports the end itself; the other outcomes come together in the single feedback
// at the bottom, which allows a retry.
void TfrProcessoDCTFWeb::RotaRobo(TParametrosEnvioDCTFWeb& job) {
    const fs::path pasta = PastaPrograma(Host()) / "temp" /
                           ("OrloVEK_" + IdThread() + "_" + Carimbo("%Y%m%d%H%M%S") + "_" + std::to_string(++sequenciaPasta_));
    job.SetCaminhoDownload(pasta.string());
    FCaminhoDownload = pasta.string();
    TRetornoDCTFWeb retorno;
    // Only the download boxes count here, because these fields decide which lines fim() writes to
    // FMsgBaixados. The job may still fetch documents for mail or the portal.
    retorno.FPediuGuia = ckDARF_Baixar->Checked();
    retorno.FPediuRecibo = ckRecibo_Baixar->Checked();
    retorno.FPediuDeclaracao = ckDeclaracao_baixar->Checked();
    std::string erro;
    try {
        job.AntesExecuteSelenium();
        retorno.FRetorno = job.FRetorno;
        retorno.FCaminhoArqExcecoes = (pasta / "ErrosProcessoNavegacao").string();
        // The order sets the priority: a timeout is reported as such, then the robot's own error,
        // and its JSON is examined only when neither occurred.
        if (job.FTempoEsgotado) {
            erro = "O robô de navegação não terminou em " + Quantidade(job.FTempoLimite, "segundo", "segundos") +
                   " e foi interrompido. Tente novamente mais tarde!";
        } else if (!job.FErroRetorno.empty()) {
            erro = job.FErroRetorno;
        } else if (fJsonRetornoOkTratando(job.FRetornoJSON, retorno, job.FCaminhoArqJson)) {
            // The return matters: pProcessaArqOrlo has already given its closing feedback, and
            // falling through would send a second one with an empty error.
            pProcessaArqOrlo(retorno, pasta);
            return;
        } else {
            erro = !retorno.FException.empty()
                       ? retorno.FException
                       : "Devido a instabilidades no portal não foi possível baixar as guias. Tente novamente mais tarde. Exit Code:" +
                             std::to_string(job.FRetorno);
        }
    } catch (const Error& e) {
        erro = e.what();
    }
    pAtuFeedBack(18, erro, true);
}

void TfrProcessoDCTFWeb::RotaNavegador(int) {
    // Kept in a member so that the browser outlives this call, as its results come back through
    // the form's callbacks; the next run's start discards it.
    FChromium = fabricaNavegador_(*this, FDados);
    FChromium->Inicia();
}

void TfrProcessoDCTFWeb::LeDARF() {
    // Reset before anything else, so a period without a DARF, or with an unreadable one, does not
    // inherit the previous period's amount and date.
    FSaldoAPagar = Currency();
    FDataVenci.clear();
    if (FArqDARF.empty()) return;
    try {
        const ILeitorGuiaFGTS::TDadosGuia dados = pGetDtValidVlrDCTF(FArqDARF);
        // Either value may be missing: the balance then stays zero, and the empty date makes
        // GetQuebraVEKReport compute the due date.
        if (dados.valor) FSaldoAPagar = *dados.valor;
        if (!dados.vencimento.IsEmpty()) FDataVenci = dados.vencimento.GetParseToStr(FmtDate);
    } catch (const Error& e) {
        // An unreadable DARF only adds a message; its path stays set and the file is still
        // delivered.
        FInconsistencia.push_back(e.what());
    }
}

// Expects the FArq paths, FPeriodo, FCaminhoDownload and the DARF's values to be set already. It
// calls pProcessaArq once for each kind of destination: folder, mail, portal.
void TfrProcessoDCTFWeb::Entrega(bool comLog) {
    if (AlgumBaixar()) {
        if (comLog) LogTolve("Processando arquivos baixados.");
        pProcessaArq(2, ckDARF_Baixar->Checked(), ckRecibo_Baixar->Checked(), ckDeclaracao_baixar->Checked());
    }
    if (AlgumEmail() || AlgumEscritorio()) {
        if (comLog) LogTolve("Enviando Emails.");
        pProcessaArq(0, ckDARF_Email->Checked() || FEmailEsc_DARF, ckRecibo_Email->Checked() || FEmailEsc_Recibo,
                     ckDeclaracao_email->Checked() || FEmailEsc_Declaracao);
    }
    if (AlgumVEKReport()) {
        if (comLog) LogTolve("Enviando Vek Report.");
        pProcessaArq(1, ckDARF_VEKReport->Checked(), ckRecibo_VEKReport->Checked(), ckDeclaracao_VEKReport->Checked());
    }
}

// Walks the robot's entries and either generates the transmission event or delivers the files of
// the period's folder. Changes of company and period are noticed by comparing with the entry
// before, so entries that belong together are expected side by side.
void TfrProcessoDCTFWeb::pProcessaArqOrlo(TRetornoDCTFWeb& retorno, const fs::path& pasta) {
    // The closing of the run, called on the normal and on the exception path alike, so the
    // feedback is given in both.
    const auto fim = [&] {
        FMsgBaixados.clear();
        const auto linha = [&](bool pediu, bool baixou, const char* sim, const char* nao) {
            if (pediu) FMsgBaixados += std::string(baixou ? sim : nao) + "\n";
        };
        linha(retorno.FPediuGuia, retorno.FBaixouGuia, "[^Baixou a ^Guia]", "[^Não ^Baixou a ^Guia]");
        linha(retorno.FPediuRecibo, retorno.FBaixouRecibo, "[^Baixou o ^Recibo]", "[^Não ^Baixou o ^Recibo]");
        linha(retorno.FPediuDeclaracao, retorno.FBaixouDeclaracao, "[^Baixou a ^Declaração]", "[^Não ^Baixou a ^Declaração]");
        // A transmission message wins over everything else. Without one, step 18 tells a run with
        // no messages and step 19 one with some. The last branch is left for a run that saved
        // nothing, generated no event and has no message.
        if (salvouArquivos_ || transmitiu_ || !FInconsistencia.empty()) {
            if (!mensagemTransmissao_.empty()) pAtuFeedBack(18, mensagemTransmissao_, false);
            else if (FInconsistencia.empty()) pAtuFeedBack(18, "", false);
            else pAtuFeedBack(19, "", false);
        } else {
            pAtuFeedBack(18, "Não encontrou arquivos baixados da DCTFWeb ou é nescessario fazer a transmissão da guia!", false);
        }
    };
    int empresaAtual = -1;
    std::string periodoAnterior, periodoAtual;
    bool primeiro = true, processado = false;
    fs::path pastaEmpresa, pastaPeriodo;
    std::set<std::string> transmitidos;
    try {
        for (const auto& [chave, d] : retorno.FListDados) {
            const std::string& periodo = d->FAnoMes;
            // The return code is reported once for consecutive entries of the same period.
            // `primeiro` covers the first entry, whose period could equal the initial empty text.
            // The message does not end the entry, which is still examined below.
            if (primeiro || periodo != periodoAnterior) {
                const std::string mesAno = MesAno(periodo);
                if (d->FCodRetorno == 0)
                    FInconsistencia.push_back("Não foi possivel baixar o período " + mesAno + ". Tente novamente mais tarde! ");
                else if (d->FCodRetorno == 2)
                    FInconsistencia.push_back("Período " + mesAno + " em andamento - não foi possível baixar as guias.");
                else if (d->FCodRetorno == 3)
                    FInconsistencia.push_back("Período " + mesAno + " sem guias para baixar");
            }
            primeiro = false;
            periodoAnterior = periodo;
            if (d->FEmpresa != empresaAtual) {
                empresaAtual = d->FEmpresa;
                pastaEmpresa = pasta / ("E" + PadLeft(std::to_string(empresaAtual), 4, '0'));
                // Forces the period folder to be rebuilt even when the new company starts with the
                // period the previous one ended with.
                periodoAtual.clear();
            }
            std::error_code ec;
            if (!fs::is_directory(pastaEmpresa, ec)) continue;
            if (periodo != periodoAtual) {
                // Company 12 and 202405 give "DCTFWeb_E0012_R2024.05"; a bare year leaves nothing
                // after the dot. The name has to match the robot's folder exactly.
                pastaPeriodo = pastaEmpresa / ("DCTFWeb_E" + PadLeft(std::to_string(empresaAtual), 4, '0') + "_R" +
                                               periodo.substr(0, 4) + "." + (periodo.size() >= 6 ? periodo.substr(4, 2) : ""));
                // Several entries may share a folder; this flag lets the first one deliver it and
                // makes the others pass.
                processado = false;
            }
            periodoAtual = periodo;
            if (d->FDeveTransmitir) {
                // every period that must be transmitted gets its event, once
                const std::string chavePeriodo = std::to_string(empresaAtual) + ";" + periodo;
                // `insert` reports false for a key already present, so a second entry of
                // "12;202405" neither asks the user again nor generates another event, even if the
                // first was declined or refused.
                if (!transmitidos.insert(chavePeriodo).second) continue;
                const std::string aTransmitir = Anual() ? periodo.substr(0, 4) : periodo;
                // An unattended run obeys the check box; an attended one asks for each period,
                // whatever the box says.
                const bool gera = Automatico() ? ckTransmitirGuia->Checked()
                                               : DlgConfSimNao(this, "A DCTFWeb do período " + (Anual() ? aTransmitir : MesAno(periodo)) +
                                                                         " precisa ser transmitida. Deseja gerar o evento do "
                                                                         "eSocial para a transmissão?") == mrYes;
                if (!gera) {
                    // Recorded so that the closing does not claim that nothing was found.
                    FInconsistencia.push_back("A DCTFWeb do período " + (Anual() ? aTransmitir : MesAno(periodo)) +
                                              " não foi transmitida: o evento do eSocial não foi gerado.");
                    continue;
                }
                std::string mensagem;
                // `mensagem` stays empty when the event is refused; the reasons are then already
                // in FInconsistencia.
                pTrasmiteGuia(aTransmitir, mensagem);
                // unattended runs say the same for every period: once
                if (!mensagem.empty() && mensagemTransmissao_.find(mensagem) == std::string::npos)
                    mensagemTransmissao_ += (mensagemTransmissao_.empty() ? "" : "\n") + mensagem;
                continue;
            }
            if (processado || !fs::is_directory(pastaPeriodo, ec)) continue;
            processado = true;
            // Cleared for each folder, otherwise a document missing from this period would be
            // delivered with the previous period's file.
            FArqDARF.clear();
            FArqDeclaracao.clear();
            FArqRecibo.clear();
            std::vector<fs::path> arquivos;
            for (const fs::directory_entry& e : fs::directory_iterator(pastaPeriodo, ec)) {
                const std::string nome = e.path().filename().string();
                // a plain file the robot left as it writes them: not hidden, not a link, not read-only
                if (nome.empty() || nome[0] == '.' || e.is_symlink(ec) || !e.is_regular_file(ec)) continue;
                if ((e.status(ec).permissions() & fs::perms::owner_write) == fs::perms::none) continue;
                arquivos.push_back(e.path());
            }
            // The directory gives its entries in no fixed order. Sorted, the choice is repeatable:
            // when two names match the same document, the last in order is kept.
            std::sort(arquivos.begin(), arquivos.end());
            for (const fs::path& a : arquivos) {
                const std::string nome = ToUpper(a.filename().string());
                if (!nome.ends_with(".PDF")) continue;
                // The tests are exclusive and in order: a name with both DECLARACAOCOMPLETA and
                // RECIBO counts as the declaration.
                if (nome.find("GUIAPAGAMENTO") != std::string::npos) FArqDARF = a.string();
                else if (nome.find("DECLARACAOCOMPLETA") != std::string::npos) FArqDeclaracao = a.string();
                else if (nome.find("RECIBO") != std::string::npos) FArqRecibo = a.string();
            }
            if (FArqDARF.empty() && FArqDeclaracao.empty() && FArqRecibo.empty()) continue;
            LeDARF();
            // In the annual mode 202412 becomes "202413". It must be set before Entrega, which
            // uses it for the portal key and the e-mail's subject.
            FPeriodo = periodo.size() >= 6 && Anual() ? periodo.substr(0, 4) + "13" : periodo;
            Entrega(false);
            if (ckVisualizarPDFs->Checked() && !Automatico()) {
                IUrlOpener* abridor = Host().UrlOpener();
                for (const std::string* arquivo : {&FArqDARF, &FArqDeclaracao, &FArqRecibo}) {
                    if (arquivo->empty()) continue;
                    if (abridor == nullptr || !abridor->Abre("file://" + *arquivo))
                        FInconsistencia.push_back("Não foi possível abrir o arquivo " + *arquivo);
                }
            }
            // The annual filing uses December as its period: "202413" gives 2024 * 100 + 12 =
            // 202412.
            if (Automatico())
                pGravarNaCentralConferencia(empresaAtual, FArqDeclaracao, FArqRecibo, FArqDARF,
                                            Anual() ? std::stoi(FPeriodo.substr(0, 4)) * 100 + 12 : std::stoi(FPeriodo));
            // Set only after the whole delivery; an exception before this leaves it unset and
            // reaches fim() as a message.
            salvouArquivos_ = true;
        }
    } catch (const std::exception& e) {
        // Also catches standard errors such as a period that is not a number. The entries still to
        // come are abandoned.
        FInconsistencia.push_back(e.what());
        fim();
        return;
    }
    fim();
}

void TfrProcessoDCTFWeb::pTrasmiteGuia(const std::string& prPeriodo, std::string& prMsg) {
    const bool anual = Anual();
    const int empresa = edCODEMP->ValorInteger();
    const int ano = std::stoi(prPeriodo.substr(0, 4));
    // In the annual mode 2024 searches 202401 to 202412 and refers the event to 202412; for the
    // month 202405 all three values are 202405.
    const int de = anual ? ano * 100 + 1 : std::stoi(prPeriodo);
    const int ate = anual ? ano * 100 + 12 : de;
    const int referencia = anual ? ano * 100 + 12 : de;
    DbContext& db = Servico<DbContext>();
    const int ultimo = TConsultaDCTFWeb::UltimoFechamentoAceito(db, empresa, anual, de, ate);
    TInconsistencias_VEK problemas(nullptr);
    const TDateTime_VEK data = TDateTime_VEK::FromYmd(referencia / 100, referencia % 100, 1);
    int codigo = 0;
    const char* evento;
    // The last accepted event decides: after a closing the period must be reopened, and any other
    // answer leads to the closing.
    if (ultimo == kEvtS1299) {
        evento = "S-1298";
        TevtReabreEvPerZorel reabre(db, this);
        reabre.FCodigoEmpresa = empresa;
        reabre.FDataEvento = data;
        reabre.FReferencia = referencia;
        reabre.FApuracaoAnual = anual;
        // Without a scheduling code the reopening receives -1, whereas the closing below receives
        // the zero itself.
        reabre.FcodAgenTolve = FCodAgenTolve != 0 ? FCodAgenTolve : -1;
        reabre.SetForcarInclusao(true);
        reabre.SetInconsistencia(problemas);
        codigo = reabre.Execute();
    } else {
        evento = "S-1299";
        TevtFechaEvPerZorel fecha(db, this);
        fecha.FCodigoEmpresa = empresa;
        fecha.FDataEvento = data;
        fecha.FReferencia = referencia;
        fecha.FApuracaoAnual = anual;
        fecha.FcodAgenTolve = FCodAgenTolve;
        fecha.FEvtTransDCTFWEB = "S";
        fecha.FEvtIndExcApur1250 = "N";
        fecha.SetForcarInclusao(true);
        fecha.SetInconsistencia(problemas);
        codigo = fecha.Execute();
    }
    const std::string periodo = anual ? std::to_string(ano) : MesAno(prPeriodo);
    // Zero means that no event was generated. `prMsg` is left untouched, which is how the caller
    // knows there is nothing to announce.
    if (codigo == 0) {
        // the event was refused: its problems are the run's, and nothing says it was generated
        for (const std::string& p : problemas.Textos()) FInconsistencia.push_back(p);
        FInconsistencia.push_back(std::string("O evento ") + evento + " do período " + periodo +
                                  " não foi gerado: a DCTFWeb não foi transmitida.");
        return;
    }
    // Set only after an event exists; fim() reads it to tell this run from one that found nothing.
    transmitiu_ = true;
    pGravaLog(std::string("Gerado o evento ") + evento + " do período " + periodo);
    prMsg = Automatico() ? "Aguardando a transmissão da DCTFWeb para retornar o processo e baixar a guia."
                         : std::string("Foi gerado o evento ") + evento + " do período " + periodo +
                               " para transmissão da DCTFWeb. Aguarde o evento " + evento +
                               " integrar, e execute o Download de dados da DCTFWeb novamente.";
}

}  // namespace pm
