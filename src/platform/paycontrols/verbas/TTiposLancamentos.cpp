/*
 * Keeps the entry types in fixed lists and answers from them what a row is called and whether
 * another module placed it. Names are looked up in both lists, but positions and the external flag
 * come from getListaTipoLancamento alone.
 */
#include "platform/paycontrols/verbas/TTiposLancamentos.h"

#include <algorithm>

#include "platform/paycontrols/verbas/TPlanilhaLancMGR.h"

namespace pm {

const std::vector<TTipoLancamento>& TTiposLancamentos::getListaTipoLancamento() {
    // The position matters as well as the code: getCodigoTipoLancamento(2) returns 203, so a row
    // inserted in the middle shifts the items after it.
    static const std::vector<TTipoLancamento> tipos{
        {1, "Lançamento manual", false},
        {201, "Lançamento da folha de pagamento", false},
        {203, "Sistema de ponto eletrônico", true},
        {253, "Importação do portal de RH", false},
        {260, "Importação do eSocial", false},
    };
    return tipos;
}

namespace {

// The integrations that place invoice entries (BDTIPOLAN of the invoice tables).
const std::vector<TTipoLancamento>& TiposIntegracaoNotas() {
    static const std::vector<TTipoLancamento> tipos{
        {100, "Escrita Fiscal", true},
        {200, "Contabilidade", true},
        {300, "Importação de notas fiscais", true},
    };
    return tipos;
}

}  // namespace

std::string TTiposLancamentos::getNomeTipoLancamento(int codigo) {
    // No code appears in both lists, so the order of the search does not affect the result.
    for (const auto* tipos : {&getListaTipoLancamento(), &TiposIntegracaoNotas()}) {
        const auto found =
            std::find_if(tipos->begin(), tipos->end(), [&](const TTipoLancamento& t) { return t.codigo == codigo; });
        if (found != tipos->end()) return found->nome;
    }
    return std::to_string(codigo);
}

int TTiposLancamentos::getCodigoTipoLancamento(int item) {
    // A position outside the list throws std::out_of_range; a negative one does too, as the cast
    // makes it a huge index.
    return getListaTipoLancamento().at(static_cast<size_t>(item)).codigo;
}

std::string TTiposLancamentos::getNomeOrigemLancamento(int origem) {
    if (origem == TPlanilhaLancMGR::kOrigemCartaoPonto) return "cartão ponto";
    return "processo automático (origem " + std::to_string(origem) + ")";
}

std::optional<std::string> TTiposLancamentos::OrigemExterna(int codTipo, std::optional<int> origem) {
    const auto& tipos = getListaTipoLancamento();
    const auto found = std::find_if(tipos.begin(), tipos.end(), [&](const TTipoLancamento& t) { return t.codigo == codTipo; });
    // The type decides first: a row of type 203 is external whatever its origin. The origin counts
    // only when the type is unknown here or not external.
    if (found != tipos.end() && found->externo) return found->nome;
    // Rows without an origin were typed before origins were kept, or by the worksheets.
    if (origem && *origem != 0 && *origem != TPlanilhaLancMGR::kOrigemPlanilha) return getNomeOrigemLancamento(*origem);
    return std::nullopt;
}

}  // namespace pm
