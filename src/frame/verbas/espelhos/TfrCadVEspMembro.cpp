#include "frame/verbas/espelhos/TfrCadVEspMembro.h"

#include <array>
#include <utility>

#include "platform/core/Texts.h"

namespace pm {

namespace {

using Fabrica = TfrCadVEsp* (*)(TComponent*, int64_t, int64_t, std::string, int, int, int, int);

template <size_t N>
TfrCadVEsp* Cria(TComponent* owner, int64_t plano, int64_t codigo, std::string nome, int verba, int dia, int mes, int ano) {
    if constexpr (kMembrosVEsp[N].TemPlano())
        return Create<TfrCadVEspMembro<N>>(owner, plano, codigo, std::move(nome), verba, dia, mes, ano);
    else
        return Create<TfrCadVEspMembro<N>>(owner, codigo, std::move(nome), verba, dia, mes, ano);
}

template <size_t... N>
constexpr std::array<Fabrica, sizeof...(N)> Fabricas(std::index_sequence<N...>) {
    return {&Cria<N>...};
}

}  // namespace

int MembroVEspDaTabela(std::string_view tabelaVerbasSim) {
    for (size_t i = 0; i < kMembrosVEsp.size(); ++i)
        if (ToUpper(kMembrosVEsp[i].tabelaVerbasSim) == ToUpper(tabelaVerbasSim)) return static_cast<int>(i);
    return -1;
}

TfrCadVEsp* CriaEspelhos(TComponent* owner, std::string_view tabelaVerbasSim, int64_t plano, int64_t codigo,
                         std::string nome, int verba, int dia, int mes, int ano) {
    static constexpr auto kFabricas = Fabricas(std::make_index_sequence<kMembrosVEsp.size()>());
    const int membro = MembroVEspDaTabela(tabelaVerbasSim);
    if (membro < 0) return nullptr;
    return kFabricas[static_cast<size_t>(membro)](owner, plano, codigo, std::move(nome), verba, dia, mes, ano);
}

}  // namespace pm
