#include "platform/paycontrols/verbas/ClassificacaoVerba.h"

#include <array>

namespace pm {

namespace {
constexpr std::array<size_t, ClassificacaoVerba::kNivelItem> kComprimentoNivel = {1, 5, 7, 9, 13};
}

int ClassificacaoVerba::Nivel(std::string_view classificacao) {
    for (size_t nivel = 0; nivel < kComprimentoNivel.size(); ++nivel)
        if (classificacao.size() == kComprimentoNivel[nivel]) return static_cast<int>(nivel) + 1;
    return 0;
}

bool ClassificacaoVerba::ComparaClassificacoes(std::string_view classificacao, std::string_view padrao) {
    if (padrao.empty() || !classificacao.starts_with(padrao)) return false;
    return classificacao.size() == padrao.size() || classificacao[padrao.size()] == '.';
}

}  // namespace pm
