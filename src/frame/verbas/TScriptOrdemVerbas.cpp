#include "frame/verbas/TScriptOrdemVerbas.h"

#include "platform/core/Texts.h"

namespace pm {

void TScriptOrdemVerbas::Adiciona(const std::string& classe) {
    static constexpr size_t kNiveis[] = {1, 5, 7};
    for (size_t n = 0; n < std::size(kNiveis); ++n) {
        if (classe.size() < kNiveis[n]) break;
        const std::string prefixo = classe.substr(0, kNiveis[n]);
        if (!niveis_[n].insert(prefixo).second) continue;
        comandos_.push_back({"update KPX_BASE_TVERBAS set BDORDEMVER = ? where BDCLAVER = ?", {ordem_, prefixo}});
    }
    // "starting with" takes the class as it is: no character of it is a pattern.
    comandos_.push_back({"update KPX_BASE_TVERBAS set BDORDEMVER = ? where BDCLAVER starting with ?", {ordem_, classe}});
    ++ordem_;
}

}  // namespace pm
