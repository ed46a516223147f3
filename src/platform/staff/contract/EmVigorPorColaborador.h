#pragma once
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/db/DbValue.h"

namespace pm {

class Transaction;

// Each employee's row in force at the competence `referencia` (YYYYMM) of a table versioned by
// BDREFCOL, in employee code order: the latest row not after it, else the earliest, as RowInForce
// picks it. The table is read whole for the key `chave` (" where C.BDCODEMP = ? ...", alias C,
// its values `params`) in the order of its primary key and the row is picked here: walking the
// rows costs the engine far less than looking the row in force up employee by employee. Each row
// holds `colunas` in their order.
// Of rows in key order, each key's versions ascending (the key in the first `chaves` columns,
// integers, the version, YYYYMM, next), the row in force of each key at `referencia`, whole.
std::vector<DbRow> EmVigorPorChave(std::vector<DbRow> linhas, size_t chaves, int referencia);

std::vector<std::pair<int, DbRow>> EmVigorPorColaborador(Transaction& t, const char* tabela,
                                                         std::initializer_list<std::string_view> colunas,
                                                         const std::string& chave, const DbParams& params, int referencia);

}  // namespace pm
