#pragma once
#include <optional>

#include "platform/paycontrols/provisao/EncargosProvisao.h"

namespace pm {

class Transaction;
class TRHCOLAB_CONTR;

// The company's rates with the employee's own: FGTS 8 % (2 % for an apprentice) and the extra RAT
// of his exposure occurrence in force at the competence.
TTaxasEncargos TaxasDoColaborador(Transaction& leitura, TTaxasEncargos empresa, const TRHCOLAB_CONTR& contrato,
                                  int referencia);
// The same with the occurrence (BDOCORRENCIACOL) already read; none: no special retirement.
TTaxasEncargos TaxasDoColaborador(TTaxasEncargos empresa, const TRHCOLAB_CONTR& contrato, std::optional<int> ocorrencia);

}  // namespace pm
