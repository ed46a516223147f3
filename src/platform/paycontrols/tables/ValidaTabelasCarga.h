#pragma once
#include <string>
#include <vector>

namespace pm {

// The check of published tables before any of them is written: competences that are months, in
// ascending order, once each; rates from 0 to 100 %; band limits above 0 and ascending (the last
// one the INSS ceiling), at most the bands the table has places for; no negative amount. Empty
// when the tables pass; otherwise what is wrong, naming the table, the competence and the band
// ("tabela de INSS de 01/2026, faixa 2: alíquota de 140,00% fora de 0% a 100%").
template <class Tabela>
std::string ProblemaTabelasCarga(const std::vector<Tabela>& tabelas);

// The services publish every place of a table, the unused ones with limit 0: only the bands whose
// limit is above 0 are the table's (the IR keeps its exempt band from 0, which it never stores).
// A negative limit stays, for the check to refuse.
template <class Tabela>
void DescartaFaixasVazias(std::vector<Tabela>& tabelas);

}  // namespace pm
