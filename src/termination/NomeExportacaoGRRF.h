#pragma once
#include <string>
#include <string_view>

namespace pm {

// The export name of a GRRF values report: "E" + the company in five digits, or "EMPRESAS" for
// several, then "_" + the report's kind ("RELGRRF").
inline std::string NomeExportacaoGRRF(int empresa, std::string_view tipo) {
    if (empresa <= 0) return "EMPRESAS_" + std::string(tipo);
    const std::string codigo = std::to_string(empresa);
    return "E" + std::string(codigo.size() < 5 ? 5 - codigo.size() : 0, '0') + codigo + "_" + std::string(tipo);
}

}  // namespace pm
