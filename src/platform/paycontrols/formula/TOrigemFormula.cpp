#include "platform/paycontrols/formula/TOrigemFormula.h"

#include <fmt/format.h>

namespace pm {

namespace {

const char* NomeFormula(TTipoFormula tipo) {
    switch (tipo) {
        case TTipoFormula::ReferenciaAuxiliar: return "fórmula da referência auxiliar";
        case TTipoFormula::Referencia: return "fórmula da referência";
        case TTipoFormula::Valor: return "fórmula do valor";
    }
    return "fórmula";
}

}  // namespace

std::string TOrigemFormula::Descricao() const {
    if (descricaoVerba.empty()) return fmt::format("Verba {}, {}", codigoVerba, NomeFormula(tipo));
    return fmt::format("Verba {} ({}), {}", codigoVerba, descricaoVerba, NomeFormula(tipo));
}

}  // namespace pm
