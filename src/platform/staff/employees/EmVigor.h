#pragma once
#include <string>

namespace pm {

// The join of a per-competence satellite: its row at the latest competence not after P.REF, else
// its earliest one.
std::string EmVigor(const std::string& tabela, const std::string& alias, const std::string& chave,
                    const std::string& colunaRef, const std::string& de);

}  // namespace pm
