#pragma once
#include <string>

#include "platform/core/Currency.h"

namespace pm {

class DbContext;
class TDAOFactory;
class TInfoParcelamentoCalculo;

// The worker-credit instalments of the normal-payroll screen's calculation, from a stored
// calculation or from the run that just calculated it.
class TParcelasCreditoTrabalhador {
public:
    // The instalments stored for the employee's competence, with what each deducted and the
    // largest instalment the calculation found.
    static void DoCalculoGravado(DbContext& db, int empresa, int colaborador, int referencia,
                                 TInfoParcelamentoCalculo& info);
    // After a run: of the instalment rows the run saw (as the loans manager lists them), the
    // worker-credit ones due in the run's competence, each with what the run's consigned deduction
    // `descontado` pays of it (as the save will store it), and the largest instalment allowed.
    static void AposCalculo(TDAOFactory& parcelas, int referencia, Currency descontado, TInfoParcelamentoCalculo& info);
    // The item's key: loan start "yyyymmdd", first competence, competence, loan, instalment.
    static std::string Chave(const TDAOFactory& parcela);
};

}  // namespace pm
