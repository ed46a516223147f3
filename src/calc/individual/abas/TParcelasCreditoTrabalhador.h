#pragma once
#include <string>
#include <vector>

#include "platform/core/Currency.h"

namespace pm {

class DbContext;
class TDAOFactory;
class TInfoParcelamentoCalculo;

// The worker-credit instalments of a calculation screen's calculation, from a stored calculation
// or from the run that just calculated it.
class TParcelasCreditoTrabalhador {
public:
    // The columns of the instalment rows that hold the largest instalment the calculation allowed
    // and how it was reached: the normal payroll's, or the vacation's own.
    struct TColunasMaximo {
        const char* maximo;
        const char* descricao;
    };
    static constexpr TColunasMaximo kFolha{"BDMAXIMOPAR", "BDDESCCALCPAR"};
    static constexpr TColunasMaximo kFerias{"BDMAXIMOPAR_FER", "BDDESCCALCPAR_FER"};

    // The instalments stored for the employee's competence, with what each deducted and the
    // largest instalment the calculation found.
    static void DoCalculoGravado(DbContext& db, int empresa, int colaborador, int referencia,
                                 TInfoParcelamentoCalculo& info);
    // A stored vacation: the instalments of its competence, what they add up to cut to the largest
    // instalment the vacation allowed and given out over them in their order.
    static void DoFeriasGravadas(DbContext& db, int empresa, int colaborador, int referencia, TInfoParcelamentoCalculo& info);
    // After a run: of the instalment rows the run saw (as the loans manager lists them), the
    // worker-credit ones due in the run's competence, each with what the run's consigned deduction
    // `descontado` pays of it (as the save will store it), and the largest instalment allowed.
    static void AposCalculo(TDAOFactory& parcelas, int referencia, Currency descontado, TInfoParcelamentoCalculo& info,
                            const TColunasMaximo& colunas = kFolha);
    // The sum of the instalments, cut to `maximo` when above it, given out in their order: each
    // its whole value while the rest covers it, the one where it runs out what is left, the
    // later ones nothing.
    static std::vector<Currency> DistribuiAteOMaximo(const std::vector<Currency>& parcelas, Currency maximo);
    // The item's key: loan start "yyyymmdd", first competence, competence, loan, instalment.
    static std::string Chave(const TDAOFactory& parcela);
};

}  // namespace pm
