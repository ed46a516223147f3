/*
 * Builds an export in a folder named after the process id, beside the destination, and swaps the
 * two by renaming. Pasta hands out folders there and records their relative paths, which
 * PastasFinais turns into the paths that hold after Conclui. Call Conclui last, once the files are
 * written; without it the destructor deletes the new tree.
 */
#include "obligations/monthly/TArvoreSefip.h"

#include <unistd.h>

#include <algorithm>

#include "platform/core/Error.h"

namespace pm {

namespace fs = std::filesystem;

TArvoreSefip::TArvoreSefip(fs::path destino) : destino_(std::move(destino)) {
    const fs::path pai = destino_.parent_path();
    const std::string nome = destino_.filename().string();
    fs::create_directories(pai);
    // What a killed run left beside the tree.
    for (const auto& e : fs::directory_iterator(pai)) {
        const std::string n = e.path().filename().string();
        if (n.rfind(nome + ".novo-", 0) == 0 || n.rfind(nome + ".anterior-", 0) == 0) {
            std::error_code ec;
            // A set-aside tree with no destination means a run stopped between Conclui's two
            // renames, so it is put back instead of deleted.
            if (n.rfind(nome + ".anterior-", 0) == 0 && !fs::exists(destino_)) fs::rename(e.path(), destino_, ec);
            else fs::remove_all(e.path(), ec);
        }
    }
    novo_ = pai / (nome + ".novo-" + std::to_string(::getpid()));
    fs::remove_all(novo_);
    fs::create_directories(novo_);
}

TArvoreSefip::~TArvoreSefip() {
    if (concluida_) return;
    std::error_code ec;
    fs::remove_all(novo_, ec);
}

fs::path TArvoreSefip::Pasta(const std::vector<std::string>& niveis, const std::string& desempate) {
    fs::path relativa;
    for (const std::string& n : niveis) relativa /= n;
    // A second file for 2024/01 with tie-breaker "7" goes to 2024/01/7; a third with the same
    // values throws.
    if (std::find(relativas_.begin(), relativas_.end(), relativa) != relativas_.end()) {
        if (desempate.empty()) throw Error("dois arquivos da Sefip na mesma pasta: " + relativa.string());
        relativa /= desempate;
    }
    if (std::find(relativas_.begin(), relativas_.end(), relativa) != relativas_.end())
        throw Error("dois arquivos da Sefip na mesma pasta: " + relativa.string());
    relativas_.push_back(relativa);
    fs::create_directories(novo_ / relativa);
    return novo_ / relativa;
}

std::vector<fs::path> TArvoreSefip::PastasFinais() const {
    std::vector<fs::path> pastas;
    for (const fs::path& r : relativas_) pastas.push_back(r.empty() ? destino_ : destino_ / r);
    return pastas;
}

void TArvoreSefip::Conclui() {
    const fs::path anterior = destino_.parent_path() / (destino_.filename().string() + ".anterior-" + std::to_string(::getpid()));
    // The old tree moves away first, since a rename cannot replace a folder that has content.
    if (fs::exists(destino_)) fs::rename(destino_, anterior);
    fs::rename(novo_, destino_);
    concluida_ = true;
    std::error_code ec;
    fs::remove_all(anterior, ec);
}

}  // namespace pm
