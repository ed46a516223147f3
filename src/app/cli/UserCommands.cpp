#include "app/cli/UserCommands.h"

#include <termios.h>
#include <unistd.h>

#include <array>
#include <csignal>
#include <iostream>

#include "platform/core/Error.h"
#include "platform/core/WholeFile.h"
#include "platform/db/Attachment.h"
#include "platform/db/DbContext.h"
#include "platform/vekcontrols/UserPasswords.h"
#include "platform/vekcontrols/TUserRightsDatabase.h"

namespace pm::cli {

namespace {

// The terminal's settings before echo went off, for the signal handler to put back.
termios gTerminalSaved{};

constexpr std::array kEndingSignals{SIGINT, SIGTERM, SIGHUP};

// Ctrl-C (or a kill, or a closed terminal) at the prompt: what was typed of the password goes, then
// the echo comes back, then the run ends as interrupted by that signal (SA_RESETHAND gave it back
// its default action). Discarded first, keys typed but not yet taken in by the terminal when the
// signal came cannot be echoed once the echo is back, nor be read by the shell after the run.
void RestoreEchoAndEnd(int signal) {
    tcflush(STDIN_FILENO, TCIFLUSH);
    tcsetattr(STDIN_FILENO, TCSANOW, &gTerminalSaved);
    [[maybe_unused]] const ssize_t written = write(STDOUT_FILENO, "\n", 1);
    raise(signal);
}

// Echo off while a password is typed at a terminal, back on whatever happens: on return, on an
// exception and on a signal that ends the run.
class NoEcho {
public:
    explicit NoEcho(bool terminal) : active_(terminal && tcgetattr(STDIN_FILENO, &gTerminalSaved) == 0) {
        if (!active_) return;
        struct sigaction restore{};
        restore.sa_handler = &RestoreEchoAndEnd;
        sigemptyset(&restore.sa_mask);
        for (int signal : kEndingSignals) sigaddset(&restore.sa_mask, signal);
        restore.sa_flags = SA_RESETHAND;
        for (size_t i = 0; i < kEndingSignals.size(); ++i) sigaction(kEndingSignals[i], &restore, &previous_[i]);
        termios quiet = gTerminalSaved;
        quiet.c_lflag &= static_cast<tcflag_t>(~ECHO);
        tcsetattr(STDIN_FILENO, TCSANOW, &quiet);
    }
    ~NoEcho() {
        if (!active_) return;
        tcsetattr(STDIN_FILENO, TCSANOW, &gTerminalSaved);
        for (size_t i = 0; i < kEndingSignals.size(); ++i) sigaction(kEndingSignals[i], &previous_[i], nullptr);
    }
    NoEcho(const NoEcho&) = delete;
    NoEcho& operator=(const NoEcho&) = delete;

private:
    std::array<struct sigaction, kEndingSignals.size()> previous_{};
    bool active_;
};

std::string ReadLine(std::istream& in, std::ostream& out, std::string_view prompt, bool terminal) {
    std::string line;
    {
        NoEcho quiet(terminal);
        // The prompt once echo is off: nothing typed after it shows.
        if (terminal) out << prompt << std::flush;
        if (!std::getline(in, line)) throw Error("a senha não foi informada");
    }
    if (terminal) out << '\n';
    if (!line.empty() && line.back() == '\r') line.pop_back();
    return line;
}

bool IsTerminal(const std::istream& in) { return &in == &std::cin && isatty(STDIN_FILENO) == 1; }

std::string ReadPassword(std::istream& in, std::ostream& out) {
    const bool terminal = IsTerminal(in);
    std::string password = ReadLine(in, out, "Senha: ", terminal);
    if (terminal && ReadLine(in, out, "Repita a senha: ", terminal) != password) throw Error("as senhas digitadas não conferem");
    return password;
}

}  // namespace

std::optional<std::string> ReadRunPassword(std::istream& in, std::ostream& out, std::string_view prompt) {
    try {
        std::string password = ReadLine(in, out, prompt, IsTerminal(in));
        if (password.empty()) return std::nullopt;
        return password;
    } catch (const Error&) {
        return std::nullopt;  // the input ended first
    }
}

void UserKey(const ConnectionSettings& settings, int code, const std::filesystem::path& file, std::ostream& out) {
    if (file.empty())
        throw Error("informe o arquivo da chave com --file ARQUIVO, ou em \"run.key_file\" no arquivo de configuração");
    DbContext db(Attachment::Open(settings));
    // The file holds the key itself: only its owner may read it.
    WriteWholeFile(file, NovaChaveExecucao(db, code) + "\n", FileAccess::OwnerOnly);
    out << "Chave de execução do usuário " << code << " gravada em " << file.string()
        << " (legível só pelo dono); a chave anterior deixou de valer.\n";
}

void UserAdd(const ConnectionSettings& settings, int code, const std::string& name, bool administrator, std::istream& in,
             std::ostream& out) {
    ConfereUsuarioNovo(code, name);
    const std::string password = ReadPassword(in, out);
    DbContext db(Attachment::Open(settings));
    CadastraUsuario(db, code, name, administrator, password);
    out << "Usuário " << code << " (" << NomeUsuarioValido(name) << ") cadastrado" << (administrator ? " como administrador" : "")
        << ".\n";
}

void UserPassword(const ConnectionSettings& settings, int code, std::istream& in, std::ostream& out) {
    const std::string password = ReadPassword(in, out);
    DbContext db(Attachment::Open(settings));
    DefineSenhaUsuario(db, code, password);
    out << "Senha do usuário " << code << " definida.\n";
}

}  // namespace pm::cli
