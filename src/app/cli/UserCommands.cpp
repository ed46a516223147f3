#include "app/cli/UserCommands.h"

#include <termios.h>
#include <unistd.h>

#include <iostream>

#include "platform/core/Errors.h"
#include "platform/db/Attachment.h"
#include "platform/db/DbContext.h"
#include "platform/vekcontrols/UserPasswords.h"

namespace pm::cli {

namespace {

// Echo off while a password is typed at a terminal, back on whatever happens.
class NoEcho {
public:
    explicit NoEcho(bool terminal) : active_(terminal && tcgetattr(STDIN_FILENO, &saved_) == 0) {
        if (!active_) return;
        termios quiet = saved_;
        quiet.c_lflag &= static_cast<tcflag_t>(~ECHO);
        tcsetattr(STDIN_FILENO, TCSANOW, &quiet);
    }
    ~NoEcho() {
        if (active_) tcsetattr(STDIN_FILENO, TCSANOW, &saved_);
    }
    NoEcho(const NoEcho&) = delete;
    NoEcho& operator=(const NoEcho&) = delete;

private:
    termios saved_{};
    bool active_;
};

std::string ReadLine(std::istream& in, std::ostream& out, const char* prompt, bool terminal) {
    if (terminal) out << prompt << std::flush;
    std::string line;
    {
        NoEcho quiet(terminal);
        if (!std::getline(in, line)) throw Error("a senha não foi informada");
    }
    if (terminal) out << '\n';
    if (!line.empty() && line.back() == '\r') line.pop_back();
    return line;
}

std::string ReadPassword(std::istream& in, std::ostream& out) {
    const bool terminal = &in == &std::cin && isatty(STDIN_FILENO) == 1;
    std::string password = ReadLine(in, out, "Senha: ", terminal);
    if (terminal && ReadLine(in, out, "Repita a senha: ", terminal) != password) throw Error("as senhas digitadas não conferem");
    return password;
}

}  // namespace

void UserAdd(const ConnectionSettings& settings, int code, const std::string& name, bool administrator, std::istream& in,
             std::ostream& out) {
    const std::string password = ReadPassword(in, out);
    if (password.size() < kTamanhoMinimoSenha) {
        throw Error("A senha deve ter ao menos " + std::to_string(kTamanhoMinimoSenha) + " caracteres.");
    }
    DbContext db(Attachment::Open(settings));
    CadastraUsuario(db, code, name, administrator);
    DefineSenhaUsuario(db, code, password);
    out << "Usuário " << code << " (" << name << ") cadastrado" << (administrator ? " como administrador" : "") << ".\n";
}

void UserPassword(const ConnectionSettings& settings, int code, std::istream& in, std::ostream& out) {
    const std::string password = ReadPassword(in, out);
    DbContext db(Attachment::Open(settings));
    DefineSenhaUsuario(db, code, password);
    out << "Senha do usuário " << code << " definida.\n";
}

}  // namespace pm::cli
