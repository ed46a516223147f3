#include "obligations/monthly/LojasCertificados.h"

#include <signal.h>

#include <cerrno>

#include "platform/core/Error.h"
#include "platform/core/Texts.h"
#include "platform/veklink/TGestaoCertificados.h"

namespace pm {

namespace fs = std::filesystem;

void RemoveLojasAbandonadas(const fs::path& pastaTemp) {
    std::error_code ec;
    for (const fs::directory_entry& e : fs::directory_iterator(pastaTemp, ec)) {
        const std::string nome = e.path().filename().string();
        if (nome.rfind("Certificados_", 0) != 0) continue;
        const std::string pid = nome.substr(13, nome.find('_', 13) - 13);
        if (pid.empty() || OnlyDigits(pid) != pid) continue;
        if (::kill(static_cast<pid_t>(std::stol(pid)), 0) == 0 || errno != ESRCH) continue;
        try {
            TGestaoCertificados(e.path()).Encerra();
        } catch (const Error&) {
            // a folder that is not a store of ours is left alone
        }
    }
}

}  // namespace pm
