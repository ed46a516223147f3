/*
 * Tries three places in turn: the trimmed setting, the folder of the running executable, and the
 * current directory when Linux's link to it cannot be read.
 */
#include "platform/veklink/PastaPrograma.h"

#include <system_error>

#include "platform/core/Texts.h"
#include "platform/veklink/THostContext.h"

namespace pm {

std::filesystem::path PastaPrograma(const THostContext& host) {
    if (const std::string pasta(Trim(host.Setting("programa.pasta"))); !pasta.empty()) return pasta;
    std::error_code ec;
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::filesystem::current_path() : exe.parent_path();
}

}  // namespace pm
