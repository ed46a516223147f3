/*
 * Runs an outside program as a child process and collects its answer through files in the run's
 * folder. The time limit is fixed at construction; the setters and public fields must be filled
 * before AntesExecuteSelenium, which asks the derived class for the job through GetJSONSelenium.
 * It then forks, waits against a deadline and leaves the exit code, the parsed answer and any
 * fault of the answer file in public fields. Trouble before the child runs is thrown as Error,
 * while a failed chdir or exec inside the child shows only as an exit code.
 */
#include "platform/veklink/TNavegacao_EnvioWeb.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <fstream>
#include <sstream>
#include <thread>

#include "platform/core/Error.h"
#include "platform/core/Texts.h"
#include "platform/core/WholeFile.h"
#include "platform/veklink/PastaPrograma.h"
#include "platform/veklink/TGestaoCertificados.h"
#include "platform/veklink/THostContext.h"

extern char** environ;

namespace pm {

namespace {

namespace fs = std::filesystem;

// Zero, a negative number, text that is no number and a value too large for int all end in the one
// throw at the bottom: std::stoi's exceptions are swallowed only to get there.
int TempoLimite(const THostContext& host) {
    const std::string texto(Trim(host.Setting("robo.tempo_limite_segundos")));
    if (texto.empty()) return TNavegacao_EnvioWeb::kTempoLimitePadrao;
    try {
        const int segundos = std::stoi(texto);
        if (segundos > 0) return segundos;
    } catch (const std::exception&) {
    }
    throw Error("A configuração \"robo.tempo_limite_segundos\" deve ser um número de segundos maior que zero: " + texto);
}

std::string LeArquivoTexto(const fs::path& arquivo) {
    std::ifstream in(arquivo, std::ios::binary);
    std::ostringstream texto;
    texto << in.rdbuf();
    return texto.str();
}

// Waits for the child up to `limite`; false when it is still running then.
bool Espera(pid_t pid, std::chrono::steady_clock::time_point limite, int& status) {
    while (true) {
        // With WNOHANG the call returns 0 at once while the child still runs, which falls through
        // to the deadline test.
        const pid_t r = ::waitpid(pid, &status, WNOHANG);
        if (r == pid) return true;
        if (r < 0 && errno != EINTR) throw Error(std::string("Falha ao aguardar o robô de navegação: ") + std::strerror(errno));
        // Tested after waitpid, so a child that has already ended is reaped and counted as
        // finished even when the limit has just passed.
        if (std::chrono::steady_clock::now() >= limite) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}

}  // namespace

// FTempoLimite is declared before host_ and so is set first, which is why it reads the parameter.
// The host is kept by reference and must outlive this object; a bad time limit already throws
// here.
TNavegacao_EnvioWeb::TNavegacao_EnvioWeb(const THostContext& host) : FTempoLimite(TempoLimite(host)), host_(host) {}

TJsonOrdenado TNavegacao_EnvioWeb::fDadosJson(bool, bool) const { return TJsonOrdenado::Lista(); }

void TNavegacao_EnvioWeb::LigaLog() {
    FDebugTxt = true;
    // Only the lines in memory start afresh; Log appends to the file, so lines of earlier runs
    // stay there.
    FArquivoLog.clear();
    FCaminhoLog = PastaPrograma(host_) / "TEMP" / "LogSelenium.txt";
}

void TNavegacao_EnvioWeb::Log(const std::string& linha) {
    if (!FDebugTxt) return;
    FArquivoLog.push_back(linha);
    // Errors in making the folder or writing the file are ignored, so a log that cannot be written
    // does not stop the run.
    std::error_code ec;
    fs::create_directories(FCaminhoLog.parent_path(), ec);
    std::ofstream(FCaminhoLog, std::ios::app) << linha << "\n";
}

void TNavegacao_EnvioWeb::AntesExecuteSelenium() {
    const std::string programa(Trim(host_.Setting("robo.programa")));
    if (programa.empty())
        throw Error("O robô de navegação não está configurado: informe \"robo.programa\" nas configurações do sistema.");
    if (FCaminhoDownload.empty()) throw Error("A pasta da execução do robô de navegação não foi informada.");
    const fs::path pasta(FCaminhoDownload);
    fs::create_directories(pasta);
    const fs::path job = pasta / "job.json", retorno = pasta / "retorno.json", texto = pasta / "execucao.txt";
    std::error_code ec;
    // An answer left by an earlier run in the same folder would otherwise be read below as this
    // run's.
    fs::remove(retorno, ec);
    // the robot finds the certificate by its subject: the one of the run's store with the document
    if (FSubjectCertificado.empty() && !FPastaCertificados.empty() && !FDocCertificado.empty()) {
        // This must come before GetJSONSelenium, so that the job can carry the subject. The loop
        // does not stop at a match: of several certificates with the same document, the last one
        // listed is used.
        for (const auto& c : TGestaoCertificados::Lista(FPastaCertificados)) {
            if (c.documento == OnlyDigits(FDocCertificado)) FSubjectCertificado = c.titular;
        }
    }
    WriteWholeFile(job, GetJSONSelenium().Dump(), FileAccess::OwnerOnly);
    FRetorno = 0;
    FRetornoJSON = TJsonOrdenado::Objeto();
    // Despite its name, this field holds the path of the run text file, not that of a JSON file.
    FCaminhoArqJson = texto.string();
    FTempoEsgotado = false;
    FErroRetorno.clear();
    Log("Início da navegação: empresa " + std::to_string(FCodEmpresa) + ", pasta " + pasta.string());

    std::vector<std::string> ambiente;
    // An inherited PM_CERTIFICADOS is dropped (16 is the length of the name with its "="), so the
    // child sees this run's store or none.
    for (char** e = environ; *e != nullptr; ++e) {
        if (std::strncmp(*e, "PM_CERTIFICADOS=", 16) != 0) ambiente.emplace_back(*e);
    }
    if (!FPastaCertificados.empty()) ambiente.push_back("PM_CERTIFICADOS=" + FPastaCertificados.string());
    std::vector<char*> envp;
    // envp points into the strings of `ambiente`, which must not change from here on: another
    // push_back could move them. All of this is built before the fork because the child must not
    // allocate.
    for (std::string& e : ambiente) envp.push_back(e.data());
    envp.push_back(nullptr);
    std::string arg0 = programa, arg1 = job.string(), arg2 = retorno.string();
    char* argv[] = {arg0.data(), arg1.data(), arg2.data(), nullptr};

    // O_CLOEXEC closes this descriptor at exec, while the copies dup2 makes as 1 and 2 stay open
    // for the robot.
    const int saida = ::open(texto.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (saida < 0) throw Error("Não foi possível criar " + texto.string() + ": " + std::strerror(errno));
    const pid_t pid = ::fork();
    if (pid < 0) {
        ::close(saida);
        throw Error(std::string("Não foi possível iniciar o robô de navegação: ") + std::strerror(errno));
    }
    // Parent and child both call setpgid, so the group exists whichever of them runs first; the
    // kill(-pid) calls below depend on it.
    if (pid == 0) {
        // its own process group, so that stopping it stops the browser it started too
        ::setpgid(0, 0);
        ::dup2(saida, 1);
        ::dup2(saida, 2);
        const int nada = ::open("/dev/null", O_RDONLY);
        if (nada >= 0) ::dup2(nada, 0);
        // Exit code 126 means the folder could not be entered and 127 that the program could not
        // be executed; both reach the caller in FRetorno.
        if (::chdir(pasta.c_str()) != 0) ::_exit(126);
        ::execve(argv[0], argv, envp.data());
        // nothing that allocates between fork and exec
        static const char kErro[] = "não foi possível executar o robô de navegação\n";
        (void)!::write(2, kErro, sizeof kErro - 1);
        ::_exit(127);
    }
    ::close(saida);
    ::setpgid(pid, pid);
    int status = 0;
    const auto inicio = std::chrono::steady_clock::now();
    // With a limit of 600, SIGTERM goes out after 600 seconds and SIGKILL about 3 seconds later if
    // the child has not ended by then.
    if (!Espera(pid, inicio + std::chrono::seconds(FTempoLimite), status)) {
        FTempoEsgotado = true;
        ::kill(-pid, SIGTERM);
        if (!Espera(pid, std::chrono::steady_clock::now() + std::chrono::seconds(3), status)) {
            ::kill(-pid, SIGKILL);
            // SIGKILL cannot be caught, so a blocking wait is enough here; it reaps the child and
            // is repeated only when a signal interrupts it.
            while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
            }
        }
        Log("Robô interrompido após " + std::to_string(FTempoLimite) + " segundos.");
    }
    // A child ended by a signal gives -1. One that exits by itself on SIGTERM keeps its own code,
    // so FTempoEsgotado is what tells a timeout.
    FRetorno = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    // The answer is read whatever the exit code, even after a timeout. With no file, FRetornoJSON
    // stays an empty object and FErroRetorno stays empty.
    if (fs::exists(retorno)) {
        try {
            TJsonOrdenado lido = TJsonOrdenado::Parse(LeArquivoTexto(retorno));
            if (lido.IsObjeto()) FRetornoJSON = std::move(lido);
            else FErroRetorno = "A resposta do robô de navegação não é um objeto JSON.";
        } catch (const Error& e) {
            FErroRetorno = std::string("A resposta do robô de navegação não pôde ser lida: ") + e.what();
        }
    }
    Log("Fim da navegação: código " + std::to_string(FRetorno));
}

}  // namespace pm
