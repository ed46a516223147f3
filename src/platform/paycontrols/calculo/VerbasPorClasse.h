#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Currency.h"
#include "platform/paycontrols/model/TVerbaCalc.h"

namespace pm {

struct DbRows;
class TCatalogoVerbas;

// A value a calculation puts on the first pay item of a classification.
struct TLinhaClasse {
    std::string_view classe;
    Currency valor;
    Currency referencia;
    std::string detalhe;
};

// The pay items of a calculation: each non-zero line on its classification's first item (an error
// in `erros` when the register has none), unless `mantidas` (the items the person edited) hold
// that classification already; then `mantidas`; all in print order.
std::vector<TVerbaCalc> VerbasPorClasse(const TCatalogoVerbas& catalogo, const std::vector<TLinhaClasse>& linhas,
                                        const std::vector<TVerbaCalc>& mantidas, std::vector<std::string>& erros);

// Stored pay items read as rows of code, description, classification, kind, print order,
// reference, auxiliary reference, value and, when there is a ninth column, the detail.
std::vector<TVerbaCalc> VerbasGravadas(const DbRows& linhas);

}  // namespace pm
