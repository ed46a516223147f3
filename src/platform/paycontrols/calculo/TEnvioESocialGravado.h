#pragma once
#include <string>

#include "platform/db/DbRows.h"
#include "platform/db/DbValue.h"

namespace pm {

class Transaction;

// What the eSocial sending wrote on a stored calculation (its statement, event kind and the
// sending marks), kept while the calculation is replaced in the same transaction and written back
// on the new row: the statement sent must still be excluded when the calculation is deleted later.
// `tabela` and `onde` ("BDCODEMP = ? and ...", with `chave` its values) come from code.
class TEnvioESocialGravado {
public:
    TEnvioESocialGravado(Transaction& transacao, std::string tabela, std::string onde, DbParams chave);
    void Restaura(Transaction& transacao) const;

private:
    std::string tabela_, onde_;
    DbParams chave_;
    DbRows envio_;
};

}  // namespace pm
