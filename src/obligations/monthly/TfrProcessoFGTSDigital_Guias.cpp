// The guide files of a robot run and the termination's FGTS base that follows from them.
#include <sys/stat.h>

#include <fstream>
#include <utility>

#include "obligations/monthly/EnvioEmailGuia.h"
#include "obligations/monthly/ILeitorGuiaFGTS.h"
#include "obligations/monthly/QuebraVEKReport.h"
#include "obligations/monthly/TConsultaEmpresaGuias.h"
#include "obligations/monthly/TGravacaoBaseMultaFGTS.h"
#include "obligations/monthly/TImportacaoFGTSDigitalCSVDBMgr.h"
#include "obligations/monthly/TRetornoFGTSDigital.h"
#include "obligations/monthly/TfrProcessoFGTSDigital.h"
#include "platform/core/EConvertError.h"
#include "platform/core/IListaProblemas.h"
#include "platform/core/Error.h"
#include "platform/core/Texts.h"
#include "platform/core/WholeFile.h"
#include "platform/db/DbContext.h"
#include "platform/db/DbRows.h"
#include "platform/paycontrols/model/TBasesResc.h"
#include "platform/screens/paycontrols/TContabilizacaoSaldoFGTSMgr.h"
#include "platform/ui/TCheckBox.h"
#include "platform/ui/TEdit_Diretorio_Padrao_VEK.h"
#include "platform/vekbase/ByteSizeText.h"
#include "platform/vekbase/ETextFileLimit.h"
#include "platform/vekbase/FileAmount.h"
#include "platform/vekbase/ETextoInvalido.h"
#include "platform/vekbase/FileMask.h"
#include "platform/vekbase/TLeitorDelimitado.h"
#include "platform/vekbase/ZipArchive.h"
#include "platform/vekcontrols/TEdit_Codigo_Search_VEK.h"
#include "platform/vekcontrols/TInconsistencias_VEK.h"
#include "platform/vekcontrols/TCentralConferenciaImpostoTolve.h"
#include "platform/vekcontrols/TGestaoWebZorel.h"
#include "platform/vekcontrols/TLogEvent.h"
#include "platform/vekcontrols/TQTZ_trelatorios_empMGR.h"
#include "platform/vekcontrols/TfrStatusProcesso.h"
#include "platform/veklink/THostContext.h"
#include "platform/veklink/ConfiguracaoSMTP.h"
#include "platform/veklink/PastaPrograma.h"
#include "platform/veklink/TEmail_VEK.h"

namespace pm {

namespace fs = std::filesystem;

namespace {

// The companions of a guide, by the ending that takes the place of "_guia__.pdf", and the suffix
// of their copies.
struct Companheiro {
    const char* final;
    const char* sufixo;
};
// The pieces are put after the guide's root name: for "12_mensal_202503_guia__.pdf" the root is
// "12_mensal_202503", so the second row looks for "12_mensal_202503_rel__.pdf" and its copy ends
// in "_rel.pdf".
constexpr Companheiro kCompanheiros[] = {{"__.zip", ".zip"}, {"_rel__.pdf", "_rel.pdf"}, {"_rel_consignado__.pdf", "_rel_consignado.pdf"}};
constexpr const char* kFinalGuia = "_guia__.pdf";

// Copied whole or not at all: a run stopped midway leaves the earlier copy or the new one.
void Copia(const fs::path& de, const fs::path& para) { WriteWholeFile(para, ReadWholeFile(de)); }

// `caminho` when it is the run's folder or inside it; nothing when it leads anywhere else.
std::optional<fs::path> DentroDe(const fs::path& pasta, const std::string& caminho) {
    // Both paths are made canonical first, so that ".." steps and links are resolved before the
    // comparison; comparing the raw text would let "run/../other" pass as inside "run". A path
    // that cannot be resolved counts as outside.
    std::error_code ec;
    const fs::path base = fs::weakly_canonical(pasta, ec);
    if (ec) return std::nullopt;
    // An empty path in the answer means the run's folder itself.
    const fs::path alvo = fs::weakly_canonical(caminho.empty() ? pasta : fs::path(caminho), ec);
    if (ec) return std::nullopt;
    auto b = base.begin();
    auto a = alvo.begin();
    // The comparison goes folder by folder, not by characters: with the base "/tmp/12", the path
    // "/tmp/12/a" passes, while "/tmp/123" stops at "123" against "12". A path shorter than the
    // base runs out first and is refused as well.
    for (; b != base.end(); ++b, ++a) {
        if (a == alvo.end() || *a != *b) return std::nullopt;
    }
    return alvo;
}

// The field after the first one equal to `chave` on a line split at ';'; empty when missing or last.
std::string GetValorBase(const std::vector<std::string>& campos, const std::string& chave) {
    // Written as i + 1 < size so that an empty line does not wrap below zero, and so that a key
    // standing in the last field finds nothing instead of reading past the end.
    for (size_t i = 0; i + 1 < campos.size(); ++i) {
        if (campos[i] == chave) return campos[i + 1];
    }
    return {};
}

}  // namespace

// Builds the path without creating it: company 42 in March 2025 gives
// "conferenciaFGTS/E000042/202503" under the program's folder. pProcessaArq writes there and
// pAtualizaBaseFGTS reads there, so both depend on this one layout.
fs::path TfrProcessoFGTSDigital::PastaModulo(int empresa, int yyyymm) const {
    return PastaPrograma(Host()) / "conferenciaFGTS" / ("E" + PadLeft(std::to_string(empresa), 6, '0')) / std::to_string(yyyymm);
}

// Goes through the items of one robot answer: the return type decides the message, then the item's
// guide is looked for in the run's folder and handed to the steps ticked on the screen. Mailing,
// viewing and the checking centre only get an entry in a list here and are served later from it,
// so the guide files must stay in place until then.
void TfrProcessoFGTSDigital::pProcessaArqOrlo(TRetornoFGTSDigital& retorno, const fs::path& pastaRobo, int empresa,
                                              const std::string& nomeEmpresa, int colaborador, const std::string& nomeColaborador,
                                              const TDateTime_VEK& mes, bool& parar) {
    const std::string mesAno = mes.GetParseToStr(FmtMonthYear);
    // The second level of the group is the month for monthly guides and the employee's number for
    // terminations, so messages of two terminations in the same company stay apart.
    const std::string grupo = GetArrayFKInconsistencia(empresa, nomeEmpresa, FMensal ? mesAno : std::to_string(colaborador), false,
                                                       nomeColaborador);
    for (const auto& [chave, dado] : retorno.FListDados) {
        const std::string codigo = std::to_string(dado->FCodRetorno) + " - " + dado->FDescricaoRetorno;
        // An item of type 2 ends the whole answer, not just itself: the items after it are neither
        // reported nor searched for guides.
        if (dado->FTipoRetorno == 2) {
            // `parar` is only ever raised here, never lowered, so the caller has to set its
            // starting value. Code 755 is the one error that leaves it alone.
            if (dado->FCodRetorno != 755) parar = true;
            if (Automatico()) FListErroInconsTolve.push_back("Competência: " + mesAno + " Erro: " + codigo);
            FLogProcesso.push_back("Erro: " + codigo);
            Mensagem(TTipoInconsistencia::Erro, codigo, grupo);
            return;
        }
        // Any type other than 0 and 2 is a warning; unlike an error, it goes on to look for the
        // guide below.
        if (dado->FTipoRetorno != 0) {
            if (Automatico()) FListAtencaoInconsTolve.push_back("Competência: " + mesAno + " Atenção: " + codigo);
            FLogProcesso.push_back("Observações: " + codigo);
            Mensagem(TTipoInconsistencia::Atencao, codigo, grupo);
        } else {
            const std::string texto = std::string("Guia ") + (FMensal ? "mensal" : "rescisória") + " processada com sucesso!";
            FLogProcesso.push_back(texto);
            Mensagem(TTipoInconsistencia::Informativo, texto, grupo);
        }
        // only the run's own folder is read: a place the answer names elsewhere is not looked at
        const std::optional<fs::path> pasta = DentroDe(pastaRobo, dado->FCaminhoDonwnload);
        // A folder outside the run skips this item alone; the loop goes on with the next one.
        if (!pasta) {
            Mensagem(TTipoInconsistencia::Atencao,
                     "A pasta informada pelo robô para a guia está fora da pasta desta execução e não foi lida: " +
                         dado->FCaminhoDonwnload,
                     grupo);
            continue;
        }
        // Both sides are compared in capitals, and the pattern may stand anywhere in the name.
        // Company code 12 in March 2025 gives "12_MENSAL_202503_GUIA__.PDF". The code is the one
        // the answer carries, not the `empresa` parameter.
        const std::string padrao = ToUpper(std::to_string(dado->FCodEmpresa) + "_" + (FMensal ? "mensal" : "rescisorio") + "_" +
                                           std::to_string(mes.GetAnoMes()) + kFinalGuia);
        fs::path guia;
        std::error_code ec;
        // With the error code passed in, a folder that cannot be opened yields no entries, and the
        // item then ends as one without a guide.
        for (const fs::directory_entry& e : fs::directory_iterator(*pasta, ec)) {
            const std::string nome = e.path().filename().string();
            // Links are tested apart because is_regular_file follows them: a link to a file
            // elsewhere would count as a regular file and lead the reading out of the folder
            // checked above.
            if (!e.is_regular_file(ec) || e.is_symlink(ec) || nome.empty() || nome[0] == '.') continue;
            if (ToUpper(nome).find(padrao) != std::string::npos) guia = e.path();
        }
        // An item without a guide is passed over silently; what the robot said of it has already
        // been filed above.
        if (guia.empty()) continue;
        FArqFGTS = guia.string();
        if (ckFGTS_Baixar->Checked()) {
            // This copy must come before the base update at the end of the run, which reads the
            // worker file that pProcessaArq leaves in the module's folder.
            pProcessaArq(0, empresa, colaborador, FMensal, mes, guia);
            // a termination's base is updated once, however many items its run answered
            if (!FMensal && (rescisoesBaixadas_.empty() || rescisoesBaixadas_.back() != linhaAtual_))
                rescisoesBaixadas_.push_back(linhaAtual_);
        }
        if (ckFGTS_VEKReport->Checked()) {
            std::vector<std::string> lista;
            SalvarArquivoQTZ(*pasta, FMensal ? "GFDM" : "GFDR", empresa, colaborador, FMensal, dado->FTotalGuia, mes, guia,
                             lista, grupo);
            // The list holds at most this one guide. It stays empty when the company is unknown to
            // the portal or the key failed, and then no connection to the portal is opened.
            if (!lista.empty()) pEnviarArquivosQTZ(lista, grupo);
        }
        // The entry is text that pEnviaEmails takes apart again, such as "42;/run/x.pdf|03/2025"
        // for a monthly guide or "42:7;/run/x.pdf|03/2025" for employee 7. The colon is what marks
        // a termination there, so the two methods must change together.
        if (ckFGTS_Email->Checked() || FUsaEmailEscritorio)
            FListaArqEmail.push_back(std::to_string(empresa) + (FMensal ? "" : ":" + std::to_string(colaborador)) + ";" +
                                     guia.string() + "|" + mesAno);
        // A ticked box that is disabled does not count.
        if (ckVisualizarPDFs->Checked() && ckVisualizarPDFs->Enabled()) FListaArqVizualizar.push_back(guia.string());
        if (Automatico()) {
            const ILeitorGuiaFGTS::TDadosGuia dados = leitorGuia_->pGetDtValidVlrFGTS(guia, true);
            const std::string chave = ChaveGuia("GFDM", empresa, 0, mes, dados.vencimento, dado->FTotalGuia, grupo);
            // Stored as "guide path;key" and split again at the first ';' by
            // pGravarNaCentralConferencia. The due date in the key is read from the guide, while
            // the amount is the one the robot answered.
            if (!chave.empty()) FListArqTolve.push_back(guia.string() + ";" + chave);
        }
    }
}

void TfrProcessoFGTSDigital::pProcessaArq(int tipo, int empresa, int colaborador, bool mensal, const TDateTime_VEK& mes,
                                          const fs::path& guia) {
    if (tipo != 0) return;  // publishing and mailing come with the checking centre
    const std::string e6 = PadLeft(std::to_string(empresa), 6, '0');
    const std::string c9 = PadLeft(std::to_string(colaborador), 9, '0');
    const std::string ref = std::to_string(mes.GetAnoMes());
    // The name in the user's folder carries the company because guides of several companies can
    // land there: "000042_202503" for a monthly guide, "000042_000000007_202503" for employee 7.
    const std::string escolhida = (mensal ? e6 + "_" : e6 + "_" + c9 + "_") + ref;
    // In the module's folder the company is already part of the path, so the name leaves it out:
    // "202503" or "000000007_202503". pAtualizaBaseFGTS looks for the ZIP under exactly this
    // second form.
    const std::string modulo = mensal ? ref : c9 + "_" + ref;
    const fs::path pasta(std::string(Trim(edDiretorio->Text())));
    // The guide itself goes to the chosen folder alone; the companions below go to both folders.
    // The chosen folder is not created here and has to exist.
    Copia(guia, pasta / (escolhida + ".pdf"));
    const std::string nomeGuia = guia.filename().string();
    // Cuts the ending by its length, 11 characters, so its letter case does not matter. The caller
    // must pass a name that ends in "_guia__.pdf"; a name shorter than that would make the
    // subtraction wrap around.
    const std::string raiz = nomeGuia.substr(0, nomeGuia.size() - std::string(kFinalGuia).size());
    const fs::path pastaModulo = PastaModulo(empresa, mes.GetAnoMes());
    for (const Companheiro& c : kCompanheiros) {
        const fs::path companheiro = guia.parent_path() / (raiz + c.final);
        std::error_code ec;
        // A companion that did not come with the guide is normal and leaves no message.
        if (!fs::is_regular_file(companheiro, ec)) continue;
        Copia(companheiro, pasta / (escolhida + c.sufixo));
        // Created only once there is a companion to store, so a guide that came alone leaves no
        // empty folder; an existing folder is no error.
        fs::create_directories(pastaModulo);
        Copia(companheiro, pastaModulo / (modulo + c.sufixo));
    }
    FLogProcesso.push_back("Feito o download do(os) arquivo(os) (PDF/ZIP) para a pasta definida.");
}

std::string TfrProcessoFGTSDigital::ChaveGuia(const char* codigoRelatorio, int empresa, int colaborador,
                                              const TDateTime_VEK& mes, const TDateTime_VEK& vencimento, const Currency& total,
                                              const std::string& grupo) {
    TDadosQuebraVEKReport dados{Host().CodigoPersonalizacao(), FCodQTZ, codigoRelatorio, mes.Year(), mes.Month(), std::nullopt,
                                colaborador, total};
    // A guide whose due date could not be read leaves the field unset, and GetQuebraVEKReport
    // decides whether a key is still possible. The working day is looked up per company.
    if (!vencimento.IsEmpty()) dados.vencimento = GetAnteriorDiaUtil(Host().Servico<DbContext>(), empresa, vencimento);
    TQuebraVEKReport quebra = GetQuebraVEKReport(dados);
    if (!quebra.erro.empty()) {
        // The reason is filed twice: through ErroTolve for unattended runs and through Mensagem in
        // the group's messages. Callers therefore just test for an empty key and add no message of
        // their own.
        ErroTolve("Competência: " + mes.GetParseToStr(FmtMonthYear) + " Erro: " + quebra.erro);
        Mensagem(TTipoInconsistencia::Erro, quebra.erro, grupo);
    }
    return quebra.chave;
}

void TfrProcessoFGTSDigital::SalvarArquivoQTZ(const fs::path& pasta, const char* codigoRelatorio, int empresa,
                                              int colaborador, bool mensal, const Currency& total, const TDateTime_VEK& mes,
                                              const fs::path& guia, std::vector<std::string>& lista, const std::string& grupo) {
    const std::string codigo = std::to_string(empresa);
    // The list holds company codes as text, so the number is turned into text once and compared as
    // such.
    for (const std::string& fora : FListaEmpNaoConfVEKReport)
        if (fora == codigo) return;
    const ILeitorGuiaFGTS::TDadosGuia dados = leitorGuia_->pGetDtValidVlrFGTS(guia, mensal);
    const std::string chave = ChaveGuia(codigoRelatorio, empresa, colaborador, mes, dados.vencimento, total, grupo);
    if (chave.empty()) return;
    // The copy sits beside the guide in the given folder, and the key is its whole name, so a
    // second guide with the same key would replace the first copy.
    const fs::path copia = pasta / (chave + ".pdf");
    Copia(guia, copia);
    lista.push_back(copia.string());
}

void TfrProcessoFGTSDigital::RegistraRelatoriosPortal(int empresa, const std::string& grupo) {
    const std::string codigo = std::to_string(empresa);
    for (const std::string& fora : FListaEmpNaoConfVEKReport)
        if (fora == codigo) return;
    // Lets the report registration hand its problems to this screen. It keeps references to the
    // screen and to `grupo`, so it must not outlive this call.
    struct ErrosDoGrupo : IListaProblemas {
        TfrProcessoFGTSDigital& tela;
        const std::string& grupo;
        ErrosDoGrupo(TfrProcessoFGTSDigital& t, const std::string& g) : tela(t), grupo(g) {}
        void Problema(std::string texto) override {
            // ErroTolve goes first because the next line moves the text away.
            tela.ErroTolve("Erro: " + texto);
            tela.Mensagem(TTipoInconsistencia::Erro, std::move(texto), grupo);
        }
    } erros(*this, grupo);
    TQTZ_trelatorios_empMGR(*this).EnviarConfiguracoesRelatorios(erros, FStatus, empresa,
                                                                TQTZ_trelatorios_empMGR::TextoCodigos({"GFDM", "GFDR"}));
}

void TfrProcessoFGTSDigital::pEnviarArquivosQTZ(const std::vector<std::string>& lista, const std::string& grupo) {
    // One failure goes to three places: the run's log, the messages of the group and the list of
    // errors for unattended runs.
    const auto erro = [&](const std::string& texto) {
        FLogProcesso.push_back("Erro ao realizar a publicação do(os) arquivo(os) para o Vek Report - Erro: " + texto);
        Mensagem(TTipoInconsistencia::Erro, texto, grupo);
        ErroTolve("Erro: " + texto);
    };
    // Declared outside the try because the uploads and the notice below share this one object.
    // When it cannot be created, one error is filed and nothing is sent.
    std::unique_ptr<TGestaoWebZorel> portal;
    try {
        portal = std::make_unique<TGestaoWebZorel>(*this);
    } catch (const Error& e) {
        erro(e.what());
        return;
    }
    pAtualizaBarraProgressao(true);
    int enviados = 0;
    for (size_t i = 0; i < lista.size(); ++i) {
        portal->FArquivo = lista[i];
        // The object is reused for the whole list, so the contents left from the previous file are
        // dropped before the next upload.
        portal->FArquivoStream.clear();
        if (portal->EnviaRelatorioNuvem(ckVEKReportEnviaEmail->Checked())) {
            ++enviados;
            FLogProcesso.push_back("Realizada a publicação do(os) arquivo(os) para o Vek Report!");
        } else {
            // A failed upload does not stop the others.
            erro(portal->FArquivo + ": " + portal->FMensagem);
        }
        // Positions count from zero, so the maximum is one less than the size: three files give 0,
        // 1 and 2 out of 2.
        pAtualizaBarraProgressao(false, static_cast<int>(i), portal->FArquivo + ": " + portal->FMensagem,
                                 static_cast<int>(lista.size()) - 1);
    }
    // With no file accepted there is nothing to announce, so no notice is asked for.
    if (enviados == 0) return;
    // Line breaks are taken out first, leaving "<br />" as the sole separator for the split below.
    const std::string aviso = ReplaceAll(ReplaceAll(portal->EnviaAvisoVEKReport(), "\r", ""), "\n", "");
    pAtualizaBarraProgressao(true);
    std::vector<std::string> partes;
    // "a<br />b" gives "a", then continues at position 7, past the 6 characters of the separator,
    // and gives "b". The piece after the last separator is added too, so an empty notice still
    // yields one empty part and the maximum used below never falls under zero.
    for (size_t de = 0;;) {
        const size_t ate = aviso.find("<br />", de);
        partes.push_back(aviso.substr(de, ate == std::string::npos ? std::string::npos : ate - de));
        if (ate == std::string::npos) break;
        de = ate + 6;
    }
    for (size_t i = 0; i < partes.size(); ++i) {
        // a part that tells an error, however written, is one
        if (ToUpper(partes[i]).find("ERRO") != std::string::npos) erro(partes[i]);
        pAtualizaBarraProgressao(false, static_cast<int>(i), partes[i], static_cast<int>(partes.size()) - 1);
    }
}

void TfrProcessoFGTSDigital::pEnviaEmails() {
    pAtualizaBarraProgressao(true, 0, "Enviando E-mail...", static_cast<int>(FListaArqEmail.size()));
    for (size_t i = 0; i < FListaArqEmail.size(); ++i) {
        const std::string& entrada = FListaArqEmail[i];
        // company[:employee];guide path|MM/YYYY; the path ends in ".pdf"
        const size_t pdf = ToUpper(entrada).find(".PDF|");
        // The header before the first ';' is digits with perhaps a colon, so that ';' is the
        // separator even when the path has others.
        const size_t ponto = entrada.find(';');
        if (pdf == std::string::npos || ponto == std::string::npos || ponto > pdf) continue;
        const std::string cabeca = entrada.substr(0, ponto);
        // For "42:7;/run/x.pdf|03/2025", ';' is at 4 and ".pdf|" at 11: the path is 11 + 4 - 4 - 1
        // = 10 characters long, ".pdf" included, and the reference starts at 16, after the bar.
        const fs::path guia = entrada.substr(ponto + 1, pdf + 4 - ponto - 1);
        const std::string referencia = entrada.substr(pdf + 5);
        const size_t doisPontos = cabeca.find(':');
        const bool mensal = doisPontos == std::string::npos;
        // Without a colon the position is npos, and substr then takes the whole header as the
        // company.
        const int empresa = std::stoi(cabeca.substr(0, doisPontos));
        const int colaborador = mensal ? 0 : std::stoi(cabeca.substr(doisPontos + 1));
        std::string nomeEmpresa, cpf, nomeColaborador;
        // The names come from the rows of the run's selection, first match wins; when none matches
        // they stay empty and the entry is still processed.
        for (const TLinha& l : linhas_) {
            if (l.empresa == empresa && (mensal || l.colaborador == colaborador)) {
                nomeEmpresa = l.nomeEmpresa;
                cpf = l.cpf;
                nomeColaborador = l.nomeColaborador;
                break;
            }
        }
        // Each mail entry gets a log record of its own, so the lines left from earlier steps are
        // cleared here and again after writing.
        FLogProcesso.clear();
        if (mensal) {
            FLogProcesso = {"* Envio de e-mail - Donwload da Guia mensal FGTS Digital: ", "  Empresa: " + std::to_string(empresa),
                            "  Referência: " + referencia};
        } else {
            FLogProcesso = {"* Envio de e-mail - Donwload da Guia rescisória FGTS Digital: ",
                            "  Empresa: " + std::to_string(empresa) + " - " + nomeEmpresa,
                            "  Colaborador: " + std::to_string(colaborador) + " - " + nomeColaborador,
                            "  Referência: " + referencia};
        }
        const std::string grupo =
            GetArrayFKInconsistencia(empresa, nomeEmpresa, mensal ? referencia : std::to_string(colaborador), false, nomeColaborador);
        // Company and office are independent of each other: with both set, the guide is mailed
        // twice, and a failure of the first does not hold back the second.
        if (ckFGTS_Email->Checked())
            EnviarEmail(empresa, nomeEmpresa, colaborador, cpf, nomeColaborador, false, referencia, mensal, guia, grupo);
        if (FUsaEmailEscritorio)
            EnviarEmail(empresa, nomeEmpresa, colaborador, cpf, nomeColaborador, true, referencia, mensal, guia, grupo);
        FLogEvent->SetTipoAcao(taProcesso);
        FLogEvent->SetDadosPrincipais("BDCODEMP", empresa);
        if (!mensal) FLogEvent->SetDadosPrincipais("BDCODCOL", colaborador);
        // EnviarEmail has added its own lines to FLogProcesso by now, so the record tells the
        // outcome as well; it is written for failed sendings too.
        FLogEvent->AddAcao(FLogProcesso);
        FLogEvent->Logger();
        FLogProcesso.clear();
        pAtualizaBarraProgressao(false, static_cast<int>(i),
                                 "Enviando E-mail -  Empresa: " + std::to_string(empresa) + " - Referência: " + referencia,
                                 static_cast<int>(FListaArqEmail.size()));
    }
}

void TfrProcessoFGTSDigital::EnviarEmail(int empresa, const std::string& nomeEmpresa, int colaborador, const std::string& cpf,
                                         const std::string& nomeColaborador, bool escritorio, const std::string& referencia,
                                         bool mensal, const fs::path& guia, const std::string& grupo) {
    (void)colaborador;
    const std::string cpfDigitos = OnlyDigits(cpf);
    TAnexoEmail anexo;
    // The slash of "03/2025" becomes "_" because it cannot stand in a file name. A termination is
    // named by the digits of the CPF instead.
    anexo.nome = mensal ? "FGTS_Digital_Referência_ " + ReplaceAll(referencia, "/", "_") + ".pdf"
                        : "FGTS_Digital_CPF_ " + cpfDigitos + ".pdf";
    anexo.arquivo = guia;
    anexo.conteudo = ReadWholeFile(guia);
    DbContext& db = Host().Servico<DbContext>("o envio de e-mail");
    // the company's name and address as kept at the run's competence
    const int competencia = mensal ? edRefFim->GetData().GetAnoMes() : edDataFim->GetData().GetAnoMes();
    std::string nome = nomeEmpresa, email;
    // When the screen gives no month, 999912 stands in as one later than any real reference.
    // Without a contact, the caller's name is kept and the address stays empty, which stops a
    // company mail below but not one to the office.
    if (const auto contato = TConsultaEmpresaGuias::ContatoNaCompetencia(db, empresa, competencia > 0 ? competencia : 999912)) {
        nome = contato->nome;
        email = contato->email;
    }
    const std::string tipo = mensal ? "Mensal" : "Rescisória";
    const std::optional<TDadosSMTP> conta = ConfiguracaoSMTP::Le(db, Host());
    if (!conta) {
        FLogProcesso.push_back("SMTP não configurado para o módulo, o e-mail não será enviado.");
        Mensagem(TTipoInconsistencia::Erro,
                 "Não foi encontrada uma configuração de SMTP pro módulo Folha ou Zorel, o e-mail não será enviado. Para que o "
                 "processo funcione corretamente, é necessário que haja uma configuração em um desses locais. Por favor, acesse "
                 "\"Configurações / SMTP\" e configure.",
                 grupo);
        return;
    }
    const std::string destino = escritorio ? std::string(Trim(FEmailEscritorio)) : email;
    // A missing address is filed as information, not as an error, and ErroTolve is not told.
    if (destino.empty()) {
        FLogProcesso.push_back("E-mail não cadastrado para a empresa , o e-mail não será enviado...");
        Mensagem(TTipoInconsistencia::Informativo,
                 "E-mail não cadastrado para a empresa " + std::to_string(empresa) + ", o e-mail não será enviado...", grupo);
        return;
    }
    const std::string doColaborador = mensal ? "" : " do colaborador " + nomeColaborador + " CPF " + cpf;
    TMensagemEmail mensagem;
    mensagem.para = {destino};
    if (escritorio) {
        mensagem.assunto = "Guia " + tipo + " FGTS Digital " + " Empresa: " + nome + (mensal ? "" : " CPF: " + cpf) +
                           " Referência: " + referencia;
        mensagem.corpo = "Prezado(a) Escritório.\r\nSegue anexo a guia " + tipo + " do FGTS Digital" + doColaborador +
                         ", referência " + referencia + " da empresa " + nome + ".";
    } else {
        mensagem.assunto = "Guia " + tipo + " FGTS Digital " + (mensal ? "" : "CPF: " + cpf + " ") + "Referência: " + referencia;
        mensagem.corpo = "Prezado(a) " + nome + ".\r\nSegue anexo a guia " + tipo + " do FGTS Digital" + doColaborador +
                         ", referência " + referencia + ".";
    }
    mensagem.anexos.push_back(std::move(anexo));
    // the Cancel of the progress window reaches the sending while the server is waited for
    const TErroEnvioEmail envio = EnviaEmailGuia(*conta, mensagem, [this] {
        if (FStatus != nullptr) FStatus->Update();
        return Cancelado();
    });
    // Tested before Enviado so that a cancel is not reported as a failed sending: the messages
    // show it as information, while unattended runs still record it as an error.
    if (envio.cancelado) {
        FLogProcesso.push_back(envio.mensagem);
        Mensagem(TTipoInconsistencia::Informativo, envio.mensagem, grupo);
        ErroTolve("Competência: " + referencia + " Erro: " + envio.mensagem);
        return;
    }
    // Success adds nothing to the log; the heading lines written by pEnviaEmails stand for it.
    if (envio.Enviado()) return;
    const std::string& texto = envio.mensagem;
    FLogProcesso.push_back(texto);
    Mensagem(TTipoInconsistencia::Erro, texto, grupo);
    ErroTolve("Competência: " + referencia + " Erro: " + texto);
}

void TfrProcessoFGTSDigital::pGravarNaCentralConferencia() {
    DbContext& db = Host().Servico<DbContext>("a central de conferência");
    const std::string digitos = OnlyDigits(edCODEMP->Text());
    // At most 9 digits are accepted, since 999999999 still fits an int while ten digits could make
    // stoi throw. An empty or longer text falls back to the company of the first selected row, and
    // to 0 when there is no row.
    int empresa = !digitos.empty() && digitos.size() <= 9 ? std::stoi(digitos) : 0;
    if (empresa == 0 && !linhas_.empty()) empresa = linhas_.front().empresa;
    // without a reference the run is filed under the current month
    const int referencia = FReferenciaTolve.IsEmpty() ? Host().DataAtual().GetAnoMes() : FReferenciaTolve.GetAnoMes();
    TCentralConferenciaImpostoTolve centro(db, 0, ClassName());
    centro.Log("Gravando processo na central de conferência...");
    // Must come first: the number it returns ties the messages and files below to this run.
    const int ordem = centro.Gravar(empresa, 0, 42, referencia, 1, false, false, 0, "", 1);
    const auto inconsistencias = [&](const std::vector<std::string>& linhas, int tipo) {
        if (linhas.empty()) return;
        centro.Log("Gravando inconsistências na central de conferência (" + std::to_string(linhas.size()) +
                   " inconsistência(s))... ");
        for (const std::string& linha : linhas) centro.GravarInconsistencia(empresa, ordem, linha, tipo);
    };
    // Errors are stored with type 3 and warnings with type 2.
    inconsistencias(FListErroInconsTolve, 3);
    inconsistencias(FListAtencaoInconsTolve, 2);
    if (!FListAtencaoInconsTolve.empty()) {
        FTemInconscistencias = true;
        FTipoInconsistenciaTolve = 2;
    }
    const fs::path pastaVEKReport = PastaPrograma(Host()) / "TEMP" / "VEKReport";
    for (const std::string& entrada : FListArqTolve) {
        const size_t corte = entrada.find(';');
        // An entry without the separator is passed over.
        if (corte == std::string::npos) continue;
        const fs::path guia = entrada.substr(0, corte);
        const std::string chave = entrada.substr(corte + 1);
        fs::create_directories(pastaVEKReport);
        const fs::path copia = pastaVEKReport / (chave + ".pdf");
        Copia(guia, copia);
        // the document as its bytes: a PDF read as text would not come back the same
        centro.GravarArquivo(empresa, ordem, chave, ReadWholeFile(copia), false);
    }
    // Called once the messages and files have been stored.
    centro.Concluir();
}

void TfrProcessoFGTSDigital::pAtualizaBaseFGTS(const TLinha& linha) {
    grupoPadrao_ = "Empresa: " + std::to_string(linha.empresa) + " - " + linha.nomeEmpresa;
    const int referencia = linha.dataRescisao.GetAnoMes();
    // Name and folder must match what pProcessaArq wrote: for employee 7 in March 2025 it is
    // "000000007_202503.zip" in the module's folder of the termination's month.
    const std::string c9 = PadLeft(std::to_string(linha.colaborador), 9, '0');
    const fs::path pasta = PastaModulo(linha.empresa, referencia);
    // The report is unpacked into a folder for this employee and month, because the search below
    // takes whatever ends in "_Trabalhadores.csv" and would otherwise pick up another employee's
    // file.
    const fs::path destino = pasta / (c9 + "_" + std::to_string(referencia));
    const std::string grupo = GetArrayFKInconsistencia(linha.empresa, linha.nomeEmpresa, std::to_string(linha.colaborador), false,
                                                       linha.nomeColaborador);
    std::error_code ec;
    fs::path arquivo;
    try {
        // A folder that does not exist gives no entries, and the missing report is then told by
        // the single message further down.
        for (const fs::directory_entry& e : fs::directory_iterator(pasta, ec)) {
            if (!MatchesFileMask(e.path().filename().string(), c9 + "_" + std::to_string(referencia) + ".zip")) continue;
            fs::create_directories(destino);
            // the portal's worker report, within what the import of such reports allows
            const ZipExtraction extraido = ZipArchive(e.path()).Extract(TImportacaoFGTSDigitalCSVDBMgr::kMascara, destino,
                                                                        TImportacaoFGTSDigitalCSVDBMgr::kLimitesZip);
            // A refused member is only a warning: the report may still be among the members that
            // were extracted.
            for (const ZipRefusal& r : extraido.refused)
                Mensagem(TTipoInconsistencia::Atencao, "Arquivo " + r.member + " não extraído: " + r.reason, grupo);
            if (extraido.overArchiveLimit) {
                Mensagem(TTipoInconsistencia::Erro,
                         "O arquivo " + e.path().filename().string() + " excede o limite de " +
                             ByteSizeText(TImportacaoFGTSDigitalCSVDBMgr::kLimitesZip.archiveBytes) +
                             " descompactados: a base do FGTS não foi atualizada.",
                         grupo);
                // Leaves before the search, so that a partly extracted archive is not used as the
                // source of the base.
                return;
            }
        }
        for (const fs::directory_entry& e : fs::directory_iterator(destino, ec)) {
            if (MatchesFileMask(e.path().filename().string(), "*_Trabalhadores.csv")) {
                arquivo = e.path();
                break;
            }
        }
    } catch (const Error&) {
        // A failure on the way counts as no file found and gets the same message.
        arquivo.clear();
    }
    if (arquivo.empty()) {
        Mensagem(TTipoInconsistencia::Erro, "O sistema não pode encontrar ou abrir o arquivo!", grupo);
        return;
    }
    // Optional so that a base of zero read from the report differs from no line found for the
    // employee.
    std::optional<Currency> novaBase;
    // Nothing has been written to the database up to here, so the error exits below leave the
    // stored base as it was.
    try {
        // the portal's worker report, read as the import of such reports reads it
        TLeitorDelimitado relatorio(arquivo, TImportacaoFGTSDigitalCSVDBMgr::kFormatoArquivo,
                                    TImportacaoFGTSDigitalCSVDBMgr::kLimitesTexto);
        bool titulos = true;
        while (relatorio.Proximo()) {
            const std::vector<std::string>& campos = relatorio.Campos();
            // Stands before the title test on purpose: a blank line at the top would otherwise be
            // taken for the titles, and the real titles would be read as data.
            if (campos.size() == 1 && Trim(campos.front()).empty()) continue;  // a blank line
            // std::exchange returns true just once, so the first line that is not blank is
            // skipped.
            if (std::exchange(titulos, false)) continue;
            // The amount is the field after the label: a line holding "Multa Rescisoria" and then
            // "1500,00" gives "1500,00". Lines without the label belong to other values and are
            // passed over.
            const std::string valor = GetValorBase(campos, "Multa Rescisoria");
            if (valor.empty()) continue;
            // The CPF may be written with or without its punctuation: "000.111.222-33" and
            // "00011122233" match by their digits.
            if (campos.front() != linha.cpf && OnlyDigits(campos.front()) != OnlyDigits(linha.cpf)) continue;
            // The first matching line wins; later ones for the same employee are not added up.
            novaBase = ReadFileAmount(valor);
            break;
        }
    } catch (const ETextFileLimit& e) {
        Mensagem(TTipoInconsistencia::Erro,
                 "O arquivo " + arquivo.filename().string() + " excede o limite de " + e.Limit() +
                     ": a base do FGTS não foi atualizada.",
                 grupo);
        return;
    } catch (const ETextoInvalido& e) {
        Mensagem(TTipoInconsistencia::Erro,
                 "O arquivo " + arquivo.filename().string() + " " + e.Motivo() + ": a base do FGTS não foi atualizada.", grupo);
        return;
    } catch (const EConvertError& e) {
        Mensagem(TTipoInconsistencia::Erro, e.what(), grupo);
        return;
    } catch (const Error&) {
        Mensagem(TTipoInconsistencia::Erro, "O sistema não pode encontrar ou abrir o arquivo!", grupo);
        return;
    }
    // A readable report without a line for this employee changes nothing and gives no message.
    if (!novaBase) return;

    DbContext& db = Servico<DbContext>();
    // Checked before the write begins, so a company locked for this month keeps both its base and
    // its postings.
    if (!TContabilizacaoSaldoFGTSMgr::ValidaBloqEnc(db, linha.empresa, referencia, this)) {
        Mensagem(TTipoInconsistencia::Erro, "A empresa possui bloqueio de lançamentos e não foi possível fazer a recontabilização!",
                 grupoPadrao_);
        return;  // shown with the run's other messages at its end
    }
    const TGravacaoBaseMultaFGTS::Pedido pedido{linha.empresa, linha.colaborador, referencia, *novaBase,
                                                TBasesResc::EmFGTSDigital(db, linha.empresa, referencia)};
    // Kept outside the lambda because it is needed again after Grava returns; it stays null when
    // Grava never called for the re-posting.
    std::unique_ptr<TContabilizacaoSaldoFGTSMgr> recontabiliza;
    // Grava calls this with its own transaction, so the re-posting stands or falls together with
    // the new base. It captures by reference and must be used within this method.
    const auto recontabilizacao = [&](Transaction& t) {
        recontabiliza = TContabilizacaoSaldoFGTSMgr::CreateMgr(db, this);
        recontabiliza->FEdit = edCODEMP;
        recontabiliza->FCodCol = linha.colaborador;
        recontabiliza->FReferencia = referencia;
        // Shares the screen's message list, so problems of the re-posting appear among those of
        // the run.
        recontabiliza->Inconsistencias = Inconsistencias;
        return recontabiliza->ExecutaNaTransacao(t);
    };
    // Hands back the command of the log line instead of writing it, so that Grava can run it along
    // with the base. `anterior` is used only for a change, where the line shows the old and new
    // values; an insertion shows the new one alone.
    const auto registro = [&](bool alteracao, Currency anterior) {
        TLogEvent log(this, "KPX_EMP_TRESCISAO", alteracao ? taAlteracao : taInclusao);
        log.SetTipoImpressao(-1);
        log.SetDadosPrincipais("BDCODEMP", linha.empresa);
        log.SetDadosPrincipais("BDCODCOL", linha.colaborador);
        log.AddAcao("*** Valores para fins rescisórios ***");
        log.AddAcao(std::string("Valor da base para fins rescisórios ") + (alteracao ? "alterado" : "inserido") +
                    " automaticamente pela guia GFD:");
        log.AddAcao(alteracao ? "DE: R$ " + anterior.ToString(2) + " PARA: R$ " + novaBase->ToString(2)
                              : "VALOR: " + novaBase->ToString(2));
        return log.ComandoLogger();
    };
    // Without a termination on record there is no place for the base, and the closing step of the
    // re-posting is skipped.
    if (TGravacaoBaseMultaFGTS::Grava(db, pedido, recontabilizacao, registro) == TGravacaoBaseMultaFGTS::Resultado::SemRescisao) {
        Mensagem(TTipoInconsistencia::Erro, "Rescisão não encontrada para o colaborador.", grupo);
        return;
    }
    // The closing step runs after Grava has returned, outside the lambda that works on its
    // transaction.
    if (recontabiliza) recontabiliza->FimProcesso();
}

}  // namespace pm
