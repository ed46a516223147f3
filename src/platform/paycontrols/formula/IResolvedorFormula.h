#pragma once
#include <optional>
#include <string_view>

#include "platform/core/Currency.h"
#include "platform/paycontrols/formula/TOrigemFormula.h"

namespace pm {

// What a formula reads, supplied by the engine that evaluates it (the employee's month).
// Returning nullopt means "no such name": the interpreter reports it in the formula's terms.
// Anything the engine throws (a cycle between pay items, a database fault) passes through the
// interpreter unchanged.
class IResolvedorFormula {
public:
    virtual ~IResolvedorFormula() = default;

    // The variable `nome`, given in upper case without accents ("SALARIO", "HORAS_MES") however
    // the formula wrote it ("salário").
    virtual std::optional<Currency> Variavel(std::string_view nome) = 0;
    // The result of formula `tipo` of pay item `codigo` in the same calculation: V(101) asks for
    // (101, Valor), R(101) for (101, Referencia), RA(101) for (101, ReferenciaAuxiliar). The
    // engine evaluates it on demand and detects cycles.
    virtual std::optional<Currency> Verba(int codigo, TTipoFormula tipo) = 0;
};

}  // namespace pm
