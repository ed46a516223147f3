#pragma once
#include <compare>
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/paycontrols/formula/TOrigemFormula.h"

namespace pm {

// A pay item's formula compiled once: the engine keeps one per formula of each pay item and
// evaluates it with TIntCalc for every employee; the pay-item screen compiles a typed formula to
// check it (EFormulaError gives the position) and to list what it references. The language is
// described in README.md beside this file.
//
// Immutable: copies share the compiled form, and several threads may evaluate one formula at once.
class TFormula {
public:
    // The size of the stored formula columns, in characters.
    static constexpr size_t kTamanhoMaximo = 5000;
    // Parentheses, function calls and unary signs inside each other. It bounds the stack that
    // compiling and evaluating take (the deepest formula runs on a 256 KB thread stack); evaluation
    // visits each node at most once (the language has no loops), so its steps are bounded by the
    // length and need no counter of their own.
    static constexpr int kNiveisMaximos = 100;

    struct TReferenciaVerba {
        int codigo = 0;
        TTipoFormula tipo = TTipoFormula::Valor;
        auto operator<=>(const TReferenciaVerba&) const = default;
    };

    // Throws EFormulaError naming `origem` at the first mistake of the text (in text order). Unknown
    // functions and wrong argument counts are found here; variable names only when evaluated, by
    // the engine's resolver.
    static TFormula Compilar(std::string_view texto, TOrigemFormula origem);

    const std::string& Texto() const;
    const TOrigemFormula& Origem() const;
    // The variables read, in upper case without accents, each once, in order of first appearance.
    const std::vector<std::string>& Variaveis() const;
    // The pay items read by V/VERBA, R and RA, each once, in order of first appearance.
    const std::vector<TReferenciaVerba>& Verbas() const;

    // The compiled form, opaque outside the compiler and the interpreter (TNo.h).
    struct TDados;

private:
    friend class TIntCalc;
    explicit TFormula(std::shared_ptr<const TDados> dados) : dados_(std::move(dados)) {}

    std::shared_ptr<const TDados> dados_;
};

}  // namespace pm
