#pragma once
#include <map>
#include <optional>
#include <set>

#include "platform/core/Currency.h"
#include "platform/core/TDateTime_VEK.h"
#include "platform/paycontrols/provisao/ApuraProvisao13.h"
#include "platform/paycontrols/provisao/TLeitorMesEmpresa.h"

namespace pm {

// The employee's month as the 13th-salary accrual reads it.
struct TMesProvisao13 {
    // transferred in during the month: the company and employee of origin, his admission there
    bool transferidoEntrada = false;
    int empresaOrigem = 0, colaboradorOrigem = 0;
    TDateTime_VEK admissaoOrigem;
    bool transferidoSaida = false;
    TProvisao13Anterior anterior;  // at this company, the month before (same year only)
    Currency pagoNoMes;
    std::optional<int> ocorrencia;  // BDOCORRENCIACOL in force at the competence
};

// Reads what the month's 13th-salary accrual of a competence takes from the stored month besides
// the year of the 13th: the transfers in and out of the company, the accrual the month before left,
// the 13th paid in the month and the employee's exposure occurrence; a company whole or an
// employee alone (TLeitorMesEmpresa).
class TLeitorProvisao13 : public TLeitorMesEmpresa<TMesProvisao13> {
public:
    using TLeitorMesEmpresa::TLeitorMesEmpresa;

    // The accrual of `referencia` stored for one employee (the month before of one transferred in,
    // at his company of origin).
    static TProvisao13Anterior LeAnterior(Transaction& leitura, int empresa, int colaborador, int referencia);

private:
    TMeses LeMeses(Transaction& leitura, int empresa, int colaborador) const override;
};

}  // namespace pm
