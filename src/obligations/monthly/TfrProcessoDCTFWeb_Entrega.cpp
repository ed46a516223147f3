// The delivery of a period's DCTFWeb documents: copies in the chosen folder, e-mails to the office
// and to the company, the report portal under the documents' keys and the checking centre.
#include <fstream>
#include <sstream>

#include "obligations/monthly/EnvioEmailGuia.h"
#include "obligations/monthly/QuebraVEKReport.h"
#include "obligations/monthly/TConsultaDCTFWeb.h"
#include "obligations/monthly/TConsultaEmpresaGuias.h"
#include "obligations/monthly/TfrProcessoDCTFWeb.h"
#include "platform/core/Error.h"
#include "platform/core/IListaProblemas.h"
#include "platform/core/Texts.h"
#include "platform/core/WholeFile.h"
#include "platform/db/DbContext.h"
#include "platform/db/DbRows.h"
#include "platform/ui/TCheckBox.h"
#include "platform/ui/TEdit_Competencia_VEK.h"
#include "platform/ui/TEdit_Diretorio_Padrao_VEK.h"
#include "platform/vekcontrols/TCentralConferenciaImpostoTolve.h"
#include "platform/vekcontrols/TEdit_Codigo_Search_VEK.h"
#include "platform/vekcontrols/TGestaoWebZorel.h"
#include "platform/vekcontrols/TQTZ_trelatorios_empMGR.h"
#include "platform/vekcontrols/TfrStatusProcesso.h"
#include "platform/veklink/ConfiguracaoSMTP.h"
#include "platform/veklink/TMensagemEmail.h"
#include "platform/veklink/THostContext.h"

namespace pm {

namespace fs = std::filesystem;

namespace {

// The three documents of a period, in the order they are delivered.
struct Documento {
    // A pointer to member rather than a path: the table stays constant while `this->*` reads
    // whatever path the form holds for the period being delivered.
    std::string TfrProcessoDCTFWeb::*arquivo;
    const char* anexo;
    const char* codigo;
};
// The row order is a contract with pProcessaArq, whose three flag arrays are read with the same
// index: DARF, receipt, declaration. A row moved here without moving the flags would send one
// document under another's choices.
constexpr Documento kDocumentos[] = {
    {&TfrProcessoDCTFWeb::FArqDARF, "GUIA.pdf", "DCWG"},
    {&TfrProcessoDCTFWeb::FArqRecibo, "RECIBO.pdf", "DCWR"},
    {&TfrProcessoDCTFWeb::FArqDeclaracao, "Declaração.pdf", "DCWD"},
};

}  // namespace

// `tipo` picks the destination: 2 copies to the chosen folder, 0 mails, 1 publishes on the portal.
// The three flags say which documents take part, and one whose path is empty is passed over, so
// callers need not check what was obtained. Failures to read or copy a file become messages in
// FInconsistencia and the loop goes on with the next document.
void TfrProcessoDCTFWeb::pProcessaArq(int tipo, bool darf, bool recibo, bool declaracao) {
    std::string pasta(Trim(edDiretorio->Text()));
    if (Automatico() && !pasta.empty() && pasta.back() != '/') pasta += '/';
    const bool marcados[] = {darf, recibo, declaracao};
    const bool escritorio[] = {FEmailEsc_DARF, FEmailEsc_Recibo, FEmailEsc_Declaracao};
    const bool empresa[] = {ckDARF_Email->Checked(), ckRecibo_Email->Checked(), ckDeclaracao_email->Checked()};
    std::vector<std::string> lista;
    std::vector<TAnexoEmail> anexosEscritorio, anexosEmpresa;
    for (size_t i = 0; i < std::size(kDocumentos); ++i) {
        const std::string& arquivo = this->*kDocumentos[i].arquivo;
        if (!marcados[i] || arquivo.empty()) continue;
        if (tipo == 2) {
            const fs::path destino = fs::path(pasta) / fs::path(arquivo).filename();
            // whole or not at all; a copy that fails is the run's message, the other documents go on
            try {
                WriteWholeFile(destino, ReadWholeFile(arquivo));
            } catch (const std::exception& e) {
                FInconsistencia.push_back("Não foi possível copiar o arquivo " + arquivo + " para " + destino.string() + ": " +
                                          e.what());
            }
        } else if (tipo == 0) {
            // The file is read once even when both recipients want it. One that cannot be read is
            // left out, and the message still goes with the remaining attachments.
            TAnexoEmail anexo;
            anexo.nome = kDocumentos[i].anexo;
            anexo.arquivo = arquivo;
            try {
                anexo.conteudo = ReadWholeFile(arquivo);
            } catch (const Error& e) {
                FInconsistencia.push_back(e.what());
                continue;
            }
            // For mail, `marcados` joins the office's and the company's wishes, so the two are
            // told apart only here. The office gets its copy first because the next line moves the
            // attachment away.
            if (escritorio[i]) anexosEscritorio.push_back(anexo);
            if (empresa[i]) anexosEmpresa.push_back(std::move(anexo));
        } else if (tipo == 1) {
            SalvarArquivoQTZ(FCaminhoDownload, kDocumentos[i].codigo, FPeriodo, arquivo, lista);
        }
    }
    // Publishing waits until the loop ends, so one portal session and one notice serve all the
    // copies; `lista` holds only those that were written.
    if (tipo == 1 && !lista.empty()) pEnviarArquivosQTZ(lista);
    const std::string periodo = FPeriodo;
    // Office and company get separate messages, since the wording and the selected documents may
    // differ. With no attachment gathered, no message is sent.
    if (tipo == 0 && !anexosEscritorio.empty() && AlgumEscritorio())
        EnviarEmail(edCODEMP->ValorInteger(), anexosEscritorio, periodo, false);
    if (tipo == 0 && !anexosEmpresa.empty() && AlgumEmail()) EnviarEmail(edCODEMP->ValorInteger(), anexosEmpresa, periodo, true);
}

// Builds the key under which a document is published and filed. `periodo` needs six digits,
// YYYYMM: "202413" splits into year 2024 and month 13, while a bare year would make the second
// std::stoi throw. Only the DARF, DCWG, carries a total and a due date; for the other codes
// `valor` is ignored.
std::string TfrProcessoDCTFWeb::GetQuebraVEKReport(const char* codigo, int codQTZ, const std::string& periodo,
                                                   const Currency& valor) {
    const int ano = std::stoi(periodo.substr(0, 4));
    const int mes = std::stoi(periodo.substr(4, 2));
    TDadosQuebraVEKReport dados{Host().CodigoPersonalizacao(), codQTZ, codigo, ano, mes, std::nullopt, 0, std::nullopt};
    if (std::string(codigo) == "DCWG") {
        dados.total = valor;
        // LeDARF leaves FDataVenci empty when the DARF shows no date, and that case, like an
        // unreadable date, falls to the computed due date below.
        if (const auto lida = TDateTime_VEK::TryParse(FDataVenci); lida && !FDataVenci.empty()) {
            dados.vencimento = *lida;
        } else {
            // the contributions are due on the 20th of the month after the period (Lei 8.212/1991
            // art. 30 I b), the 13th salary's on 20 December; on a day without banking, the one before
            const TDateTime_VEK vinte = mes == 13 ? TDateTime_VEK::FromYmd(ano, 12, 20)
                                                  : TDateTime_VEK::FromYmd(ano, mes, 20).AddMonths(1);
            // For 202412 the starting date is 20/12/2024 plus one month, 20/01/2025, so the year
            // rolls over by itself. For 202413 it is 20/12/2024 directly, because 13 is no
            // calendar month.
            dados.vencimento = GetAnteriorDiaUtil(Servico<DbContext>(), edCODEMP->ValorInteger(), vinte);
        }
    }
    // The qualification is needed: inside the class the plain name finds this method, which hides
    // the namespace function of the same name.
    const TQuebraVEKReport quebra = pm::GetQuebraVEKReport(dados);
    // An error is recorded here but the key is returned as it came, so callers test for an empty
    // key and need not report it again.
    if (!quebra.erro.empty()) FInconsistencia.push_back(quebra.erro);
    return quebra.chave;
}

void TfrProcessoDCTFWeb::SalvarArquivoQTZ(const fs::path& pasta, const char* codigo, const std::string& periodo,
                                          const std::string& arquivo, std::vector<std::string>& lista) {
    const std::string chave = GetQuebraVEKReport(codigo, FCodQTZ, periodo, FSaldoAPagar);
    // Without a key there is no name to publish under, so the document is dropped from the
    // portal's list; the central filing, by contrast, falls back to the plain code.
    if (chave.empty()) return;
    const fs::path copia = pasta / (chave + ".pdf");
    try {
        WriteWholeFile(copia, ReadWholeFile(arquivo));
    } catch (const std::exception& e) {
        FInconsistencia.push_back("Não foi possível copiar o arquivo " + arquivo + " para " + copia.string() + ": " + e.what());
        return;
    }
    // Reached only after the copy was written, so pEnviarArquivosQTZ is not handed a path whose
    // copy failed.
    lista.push_back(copia.string());
}

void TfrProcessoDCTFWeb::RegistraRelatoriosPortal() {
    if (FCodQTZ == 0) return;
    // Adapter that turns each problem reported during the registration into a log entry and a
    // message of the run. It keeps a reference to the form, and as a class local to a method it
    // may call the private LogTolve.
    struct MensagensDaExecucao : IListaProblemas {
        TfrProcessoDCTFWeb& tela;
        explicit MensagensDaExecucao(TfrProcessoDCTFWeb& t) : tela(t) {}
        void Problema(std::string texto) override {
            tela.LogTolve(texto);
            tela.pGravaLog(texto);
            tela.pAddInconsistencia(texto);
        }
    } mensagens(*this);
    TQTZ_trelatorios_empMGR(*this).EnviarConfiguracoesRelatorios(
        mensagens, FStatus, edCODEMP->ValorInteger(), TQTZ_trelatorios_empMGR::TextoCodigos({"DCWG", "DCWD", "DCWE", "DCWR"}));
}

void TfrProcessoDCTFWeb::pEnviarArquivosQTZ(const std::vector<std::string>& lista) {
    std::unique_ptr<TGestaoWebZorel> portal;
    try {
        // If the portal object cannot be built, nothing is sent: the error goes out as feedback
        // without a retry and the caller continues.
        portal = std::make_unique<TGestaoWebZorel>(*this);
    } catch (const Error& e) {
        pAtuFeedBack(99, e.what(), false);
        return;
    }
    if (lista.empty()) return;
    LogTolve("Enviando relatórios para o Vek Report (Quantidade: " + std::to_string(lista.size()) + ") ...");
    int enviados = 0;
    for (const std::string& arquivo : lista) {
        // One portal object serves the whole list, so the stream is emptied along with each new
        // path and keeps nothing of the file before.
        portal->FArquivo = arquivo;
        portal->FArquivoStream.clear();
        if (portal->EnviaRelatorioNuvem(ckVEKReportEnviarEmail->Checked())) {
            LogTolve("Envio para Vek Report Com sucesso: " + std::to_string(++enviados));
        } else {
            // A refused file does not stop the others; it is reported and stays out of `enviados`.
            const std::string mensagem = portal->FArquivo + ": " + portal->FMensagem;
            LogTolve("Erro no Envio para Vek Report: " + mensagem);
            pAtuFeedBack(99, mensagem, false);
        }
    }
    // The notice is asked for only when at least one report went through.
    if (enviados == 0) return;
    LogTolve(std::to_string(enviados) + " arquivos enviados para o Vek Report...");
    // Line breaks are dropped first, so a word split by them is still found. The answer is then
    // cut at each "<br />": "A<br />Erro: B" gives "A", then, from position 1 + 6, "Erro: B", and
    // the search ends because no further mark is found.
    const std::string aviso = ReplaceAll(ReplaceAll(portal->EnviaAvisoVEKReport(), "\r", ""), "\n", "");
    for (size_t de = 0;;) {
        const size_t ate = aviso.find("<br />", de);
        const std::string parte = aviso.substr(de, ate == std::string::npos ? std::string::npos : ate - de);
        // a part that tells an error, however written, is one
        if (ToUpper(parte).find("ERRO") != std::string::npos) pAtuFeedBack(99, parte, false);
        if (ate == std::string::npos) break;
        de = ate + 6;
    }
}

void TfrProcessoDCTFWeb::EnviarEmail(int empresa, const std::vector<TAnexoEmail>& anexos, const std::string& periodo,
                                     bool empresaDestino) {
    LogTolve("Fazendo envio de email...");
    DbContext& db = Servico<DbContext>();
    std::string nome, email;
    // The contact is read for the office's message too, since its body names the company.
    if (const auto contato = TConsultaEmpresaGuias::ContatoNaCompetencia(db, empresa)) {
        nome = contato->nome;
        email = contato->email;
    }
    const std::string destino = empresaDestino ? email : std::string(Trim(FEmailEscritorio));
    if (destino.empty()) {
        const std::string texto = "E-mail não cadastrado para a empresa " + std::to_string(empresa) + ", o e-mail não será enviado...";
        FInconsistencia.push_back(texto);
        LogTolve(texto);
        return;
    }
    const std::optional<TDadosSMTP> conta = ConfiguracaoSMTP::Le(db, Host());
    if (!conta) {
        FInconsistencia.push_back("Configure um provedor de SMTP para o envio dos e-mails!");
        return;
    }
    // "202405" reads "05/2024". The annual branch uses only the year, so it yields "13/2024" from
    // "202413" and from a bare "2024" alike.
    const std::string textoPeriodo =
        Anual() ? "13/" + periodo.substr(0, 4) : periodo.substr(4, 2) + "/" + periodo.substr(0, 4);
    TMensagemEmail mensagem;
    mensagem.para = {destino};
    mensagem.assunto = "DCTFWeb " + textoPeriodo;
    mensagem.corpo = empresaDestino ? "Prezado(a) " + nome + ".\r\nSegue anexo o(s) comprovante(s) de emissão da DCTFWeb de " +
                                          textoPeriodo + "."
                                    : "Prezado(a) Escritório.\r\nSegue anexo o(s) comprovante(s) de emissão da DCTFWeb de " +
                                          textoPeriodo + " da empresa " + nome + ".";
    mensagem.anexos = anexos;
    LogTolve("Realizando o envio...");
    // The callback keeps the status window alive during the sending, when there is one, and hands
    // back whether the run was cancelled.
    const TErroEnvioEmail envio = EnviaEmailGuia(*conta, mensagem, [this] {
        if (FStatus != nullptr) FStatus->Update();
        return Cancelado();
    });
    if (envio.Enviado()) return;
    // The log gets the technical error, while the run's messages get the text meant for the user.
    LogTolve(envio.cancelado ? envio.mensagem : "Erro ao enviar e-mail: " + envio.erro);
    FInconsistencia.push_back(envio.mensagem);
}

void TfrProcessoDCTFWeb::pGravarNaCentralConferencia(int empresa, const std::string& declaracao, const std::string& recibo,
                                                     const std::string& darf, int periodo) {
    DbContext& db = Servico<DbContext>();
    TCentralConferenciaImpostoTolve centro(db, 0, ClassName());
    centro.Log("Gravando processo na central de conferência...");
    // The returned `ordem` ties the files and inconsistencies below to this record, so it has to
    // come first. The last argument follows FPossuiInconsistencia, a flag separate from the
    // FInconsistencia list.
    const int ordem = centro.Gravar(empresa, 0, 30, periodo, 1, false, false, 0, "", FPossuiInconsistencia ? 2 : 1);
    centro.Log("Gravando arquivos no banco...");
    const struct {
        const std::string& arquivo;
        const char* codigo;
        const char* log;
    } arquivos[] = {{darf, "DCWG", "Gravando DARF no banco..."},
                    {declaracao, "DCWD", "Gravando Declaração no banco..."},
                    {recibo, "DCWR", "Gravando recibo no banco..."}};
    bool algum = false;
    for (const auto& a : arquivos) {
        if (a.arquivo.empty()) continue;
        algum = true;
        centro.Log(a.log);
        // The document is filed even without a key, under its plain code.
        const std::string chave = GetQuebraVEKReport(a.codigo, FCodQTZ, FPeriodo, FSaldoAPagar);
        // the document as its bytes: a PDF read as text would not come back the same
        centro.GravarArquivo(empresa, ordem, chave.empty() ? a.codigo : chave, ReadWholeFile(a.arquivo), false);
    }
    if (!algum) centro.Log("Nenhum arquivo encontrado.");
    // These messages come from the stored web-service answers of the scheduled run, not from this
    // run's own list.
    if (FIsIntegraContador && FPossuiInconsistencia) {
        for (const std::string& erro : TConsultaDCTFWeb::ErrosDasRespostas(db, agendamento_))
            centro.GravarInconsistencia(empresa, ordem, erro, 2);
    }
    centro.Concluir();
}

}  // namespace pm
