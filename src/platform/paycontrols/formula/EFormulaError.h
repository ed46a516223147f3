#pragma once
#include <cstddef>
#include <string>
#include <string_view>

#include "platform/core/Error.h"
#include "platform/paycontrols/formula/TOrigemFormula.h"

namespace pm {

// A formula that cannot be compiled or evaluated: the user's mistake, which the engine turns into
// an inconsistency of the employee and the pay-item screen shows at the position. The message
// names the pay item, the formula, what is wrong, where, and the text around it:
// "Verba 101 (Horas extras 50%), fórmula do valor: ')' esperado na posição 21: SALARIO / (220 * 1,5".
class EFormulaError : public Error {
public:
    // `posicao` counts characters from 1; 0 when the error is about the whole text (empty, too long).
    EFormulaError(TOrigemFormula origem, std::string_view texto, std::string detalhe, size_t posicao);

    const TOrigemFormula& Origem() const { return origem_; }
    // What is wrong, without the pay item and the position: "')' esperado".
    const std::string& Detalhe() const { return detalhe_; }
    size_t Posicao() const { return posicao_; }

private:
    TOrigemFormula origem_;
    std::string detalhe_;
    size_t posicao_;
};

}  // namespace pm
