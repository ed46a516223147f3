#pragma once
#include <string>

namespace pm {

// The three formulas a pay item carries, in the order the engine computes them.
enum class TTipoFormula { ReferenciaAuxiliar, Referencia, Valor };

// Which formula of which pay item a text is: every message about the formula starts with it.
struct TOrigemFormula {
    int codigoVerba = 0;         // BDCODVER
    std::string descricaoVerba;  // as the pay item is described; may be empty
    TTipoFormula tipo = TTipoFormula::Valor;

    // "Verba 101 (Horas extras 50%), fórmula do valor"; without a description, "Verba 101, ...".
    std::string Descricao() const;
};

}  // namespace pm
