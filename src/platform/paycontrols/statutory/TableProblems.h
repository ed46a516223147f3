#pragma once
#include <string>
#include <vector>

#include "platform/paycontrols/statutory/InssTable.h"
#include "platform/paycontrols/statutory/IrrfReductionTable.h"
#include "platform/paycontrols/statutory/IrrfTable.h"
#include "platform/paycontrols/statutory/SalarioFamiliaTable.h"

namespace pm {

// How the texts name a table: "Tabela de INSS 1 de 01/2026".
std::string TableTitle(const InssTable& table);
std::string TableTitle(const IrrfTable& table);
std::string TableTitle(const IrrfReductionTable& table);
std::string TableTitle(const SalarioFamiliaTable& table);

// What makes a table unusable for a calculation, one Portuguese sentence each naming the table,
// its competence and the band, for the inconsistency list ("Tabela de INSS 1 de 01/2026: a faixa
// 3 (2.902,84) não é maior que a faixa 2 (4.354,27)."): no bands, limits that do not ascend, a
// rate outside 0 to 100 %, a negative value. Empty when the table can be used.
std::vector<std::string> TableProblems(const InssTable& table);
std::vector<std::string> TableProblems(const IrrfTable& table);
std::vector<std::string> TableProblems(const IrrfReductionTable& table);
std::vector<std::string> TableProblems(const SalarioFamiliaTable& table);

}  // namespace pm
