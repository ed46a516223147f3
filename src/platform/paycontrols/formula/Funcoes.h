#pragma once
// The functions of the formula language, shared by the compiler and the interpreter; not for use
// outside this folder.
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "platform/core/Currency.h"
#include "platform/paycontrols/formula/TOrigemFormula.h"

namespace pm::formula {

// The arithmetic of a formula: a product, quotient, percentage or proportion is exact to 4
// decimals, half up; the pay item's value is rounded to cents afterwards, by the payroll's rule.
inline constexpr int kCasasFormula = 4;
inline constexpr RoundingRule kArredondamentoFormula = RoundingRule::HalfUp;

struct TFuncao {
    static constexpr int kSemLimite = -1;

    std::string_view nome;
    int minimo;
    int maximo;  // kSemLimite: any number from minimo on
    // Over the evaluated arguments; nullptr for SE, which the interpreter evaluates lazily.
    Currency (*calcula)(std::span<const Currency> argumentos);
    // The argument that is a number of decimals (checked already when it is written as a number), or -1.
    int argumentoCasas = -1;
};

// By the name in upper case without accents; nullptr when the language has no such function.
const TFuncao* ProcuraFuncao(std::string_view nome);
// V and VERBA read a pay item's value, R its reference, RA its auxiliary reference.
std::optional<TTipoFormula> ProcuraReferenciaVerba(std::string_view nome);
// `casas` as a number of decimals 0 to 4, or EArgumentoFuncao naming `funcao`.
int CasasDecimais(Currency casas, std::string_view funcao);
// "10", "1,5", "-0,0001": a value in a message, with the decimals it has.
std::string TextoValor(Currency valor);

}  // namespace pm::formula
