/*
 * Writes debugging text to disk for a screen. The setting and the user's administrator flag are
 * read anew on each write, so a change of either counts from the next call.
 */
#include "platform/vekcontrols/ProjetoDebug.h"

#include <fstream>

#include "platform/core/Error.h"
#include "platform/core/Texts.h"
#include "platform/veklink/THostContext.h"

namespace pm {

bool IsProjectDebug(const THostContext& host) {
    return ToUpper(Trim(host.Setting("debug.projeto"))) == "TRUE" && host.Usuario().administrador;
}

std::filesystem::path PastaProjetoDebug(const THostContext& host) {
    const std::string pasta(Trim(host.Setting("debug.pasta")));
    return pasta.empty() ? std::filesystem::temp_directory_path() / "paymodule-debug" : std::filesystem::path(pasta);
}

void SalvaTextoArquivoProjeto(const THostContext& host, const std::string& arquivo, std::string_view texto) {
    if (!IsProjectDebug(host)) return;
    const std::filesystem::path pasta = PastaProjetoDebug(host);
    std::filesystem::create_directories(pasta);
    // Only the last part of the name is kept: "sql/folha.txt" is written as folha.txt directly in
    // the folder.
    const std::filesystem::path caminho = pasta / std::filesystem::path(arquivo).filename();
    // A file of the same name is replaced, and line ends stay as given.
    std::ofstream saida(caminho, std::ios::binary | std::ios::trunc);
    saida << texto;
    if (!saida) throw Error("Não foi possível gravar o arquivo de depuração " + caminho.string());
}

}  // namespace pm
