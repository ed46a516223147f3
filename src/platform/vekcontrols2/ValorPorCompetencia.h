#pragma once
#include <string>

#include "platform/db/DbValue.h"

namespace pm {

class Transaction;

// The value of `coluna` of an employee's satellite `tabela` with a row per competence (BDREFCOL):
// the row in force at `competencia` (the latest not after it, else the earliest); null without rows.
DbValue ValorPorCompetencia(Transaction& t, const std::string& coluna, const std::string& tabela, int empresa,
                            int colaborador, int competencia);

}  // namespace pm
