#pragma once
#include <map>
#include <string>
#include <utility>

#include "platform/core/Currency.h"

namespace pm {

class DbContext;
class TDAOFactory;
class TInfoParcelamentoCalculo;

// The worker-credit instalments of the normal-payroll screen's calculation, from a stored
// calculation or from the run that just calculated it.
class TParcelasCreditoTrabalhador {
public:
    // The run's list of contract instalments: (loan BDCODPARC, instalment BDPARCELAPI) -> the part
    // of the instalment the pay could not bear.
    using TParcelasContrato = std::map<std::pair<int, int>, Currency>;

    // The instalments stored for the employee's competence, with what each deducted and the
    // largest instalment the calculation found.
    static void DoCalculoGravado(DbContext& db, int empresa, int colaborador, int referencia,
                                 TInfoParcelamentoCalculo& info);
    // After a run: of the instalment rows the run saw (as the loans manager lists them), the
    // worker-credit ones due in the run's competence. An instalment in the run's contract list
    // deducted its contracted value less what the pay could not bear; any other deducted nothing.
    static void AposCalculo(TDAOFactory& parcelas, int referencia, Currency maximo, const std::string& descricao,
                            const TParcelasContrato& contrato, TInfoParcelamentoCalculo& info);
    // The item's key: loan start "yyyymmdd", first competence, competence, loan, instalment.
    static std::string Chave(const TDAOFactory& parcela);
};

}  // namespace pm
