#include "platform/paycontrols/formula/EArgumentoFuncao.h"
#include "platform/paycontrols/formula/Funcoes.h"

#include <algorithm>
#include <fmt/format.h>

namespace pm::formula {

namespace {

Currency Minimo(std::span<const Currency> a) { return *std::min_element(a.begin(), a.end()); }
Currency Maximo(std::span<const Currency> a) { return *std::max_element(a.begin(), a.end()); }
Currency Absoluto(std::span<const Currency> a) { return a[0].Abs(); }
Currency Arredonda(std::span<const Currency> a) { return a[0].RoundTo(CasasDecimais(a[1], "ARRED"), RoundingRule::HalfUp); }
Currency Trunca(std::span<const Currency> a) { return a[0].RoundTo(CasasDecimais(a[1], "TRUNCA"), RoundingRule::Truncate); }
Currency Percentual(std::span<const Currency> a) { return a[0].Percent(a[1], kCasasFormula, kArredondamentoFormula); }
Currency Proporcao(std::span<const Currency> a) {
    return a[0].Prorated(a[1], a[2], kCasasFormula, kArredondamentoFormula);
}

Currency Limite(std::span<const Currency> a) {
    if (a[1] > a[2])
        throw EArgumentoFuncao(fmt::format("o mínimo de LIMITE ({}) é maior que o máximo ({})", TextoValor(a[1]), TextoValor(a[2])));
    return std::clamp(a[0], a[1], a[2]);
}

constexpr TFuncao kFuncoes[] = {
    {"SE", 3, 3, nullptr},
    {"MIN", 2, TFuncao::kSemLimite, Minimo},
    {"MAX", 2, TFuncao::kSemLimite, Maximo},
    {"ABS", 1, 1, Absoluto},
    {"ARRED", 2, 2, Arredonda, 1},
    {"TRUNCA", 2, 2, Trunca, 1},
    {"LIMITE", 3, 3, Limite},
    {"PERC", 2, 2, Percentual},
    {"PROPORCAO", 3, 3, Proporcao},
};

struct TReferenciaVerba {
    std::string_view nome;
    TTipoFormula tipo;
};

constexpr TReferenciaVerba kReferencias[] = {
    {"V", TTipoFormula::Valor},
    {"VERBA", TTipoFormula::Valor},
    {"R", TTipoFormula::Referencia},
    {"RA", TTipoFormula::ReferenciaAuxiliar},
};

}  // namespace

const TFuncao* ProcuraFuncao(std::string_view nome) {
    for (const TFuncao& f : kFuncoes)
        if (f.nome == nome) return &f;
    return nullptr;
}

std::optional<TTipoFormula> ProcuraReferenciaVerba(std::string_view nome) {
    for (const TReferenciaVerba& r : kReferencias)
        if (r.nome == nome) return r.tipo;
    return std::nullopt;
}

int CasasDecimais(Currency casas, std::string_view funcao) {
    if (casas.Raw() % Currency::kScale != 0 || casas < Currency::Zero() || casas > Currency::FromInteger(4))
        throw EArgumentoFuncao(fmt::format("as casas decimais de {} vão de 0 a 4, sem fração, e não {}", funcao, TextoValor(casas)));
    return static_cast<int>(casas.IntegerPart());
}

std::string TextoValor(Currency valor) {
    std::string texto = valor.ToString(4, false);
    texto.erase(texto.find_last_not_of('0') + 1);
    if (texto.back() == ',') texto.pop_back();
    return texto;
}

}  // namespace pm::formula
