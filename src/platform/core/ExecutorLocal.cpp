/*
 * Names this process as host name, colon and process id, and reads such a name back to ask the
 * kernel whether that process still exists.
 */
#include "platform/core/ExecutorLocal.h"

#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>

namespace pm {

std::string Maquina() {
    char nome[256] = {};
    if (gethostname(nome, sizeof nome - 1) != 0) return {};
    return nome;
}

std::string ExecutorLocal() {
    const std::string maquina = Maquina();
    if (maquina.empty()) return {};
    return maquina + ":" + std::to_string(getpid());
}

bool ExecutorExtinto(const std::string& executor, const std::string& maquina) {
    // At least one character must follow the colon, so for the host "pc" a name needs more than
    // three.
    if (maquina.empty() || executor.size() <= maquina.size() + 1 || !executor.starts_with(maquina) ||
        executor[maquina.size()] != ':')
        return false;
    const char* inicio = executor.data() + maquina.size() + 1;
    const char* fim = executor.data() + executor.size();
    pid_t processo = 0;
    const auto [resto, erro] = std::from_chars(inicio, fim, processo);
    // The whole rest must be a number above 0, because kill takes 0 and negative ids as process
    // groups.
    if (erro != std::errc() || resto != fim || processo <= 0) return false;
    // ESRCH only: a process of another user (EPERM) is alive.
    return kill(processo, 0) != 0 && errno == ESRCH;
}

}  // namespace pm
