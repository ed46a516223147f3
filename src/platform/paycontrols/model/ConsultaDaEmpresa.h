#pragma once
#include <string>

#include "platform/db/DbRows.h"

namespace pm {

class Transaction;

// `sql` over the company's employees, or over one when `colaborador` is not 0: his condition on
// `coluna` goes where `{}` stands. The company is bound first (then the employee), before `params`.
DbRows ConsultaDaEmpresa(Transaction& leitura, std::string sql, const char* coluna, int empresa, int colaborador,
                         DbParams params = {});

}  // namespace pm
