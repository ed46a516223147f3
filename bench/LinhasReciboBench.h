#pragma once
#include <functional>

#include "PayrollBench.h"
#include "platform/db/DbRows.h"

namespace pm::bench {

struct Verba {
    int codigo;
    const char* descricao;
    int tipo;  // 0 earning, 1 deduction, 2 informative
    const char* valor;
    const char* referencia;
};
extern const Verba kVerbas[20];

// The pay-slip query's rows of `slips` employees of company 1, each with the first
// `verbasPorRecibo` verbas of a month of a clerk's payroll, in the query's columns (`colunas`),
// one at a time, as a streamed query gives them (the row is valid during the call).
void PercorreConsulta(const DbRows& colunas, int slips, int verbasPorRecibo, const std::function<void(const DbRow&)>& linha);

}  // namespace pm::bench
