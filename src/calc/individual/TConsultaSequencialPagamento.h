#pragma once
#include <string>
#include <utility>

#include "platform/db/DbValue.h"

namespace pm {

// The payment sequences of the stored complements, the contracting parties' with them, of a
// company and employee (0: any), by company, employee, sequence and payment date.
class TConsultaSequencialPagamento {
public:
    // The select and its bound values: the codes never enter the text.
    static std::pair<std::string, DbParams> Comando(int empresa, int colaborador);
};

}  // namespace pm
