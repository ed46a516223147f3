#pragma once
#include <filesystem>
#include <string>
#include <string_view>

namespace pm {

class THostContext;

// The support team's dump of what a screen built (its SQL, its data): on only when the setting
// "debug.projeto" is TRUE and the logged-in user is an administrator, since the files hold the
// run's data. They go to the folder of "debug.pasta", else to paymodule-debug in the temporary
// folder.
bool IsProjectDebug(const THostContext& host);
std::filesystem::path PastaProjetoDebug(const THostContext& host);
// Writes the text to the named file of that folder; nothing when the switch is off.
void SalvaTextoArquivoProjeto(const THostContext& host, const std::string& arquivo, std::string_view texto);

}  // namespace pm
