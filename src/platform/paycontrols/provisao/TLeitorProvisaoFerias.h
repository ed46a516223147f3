#pragma once
#include <map>
#include <optional>

#include "platform/core/Currency.h"
#include "platform/core/TDateTime_VEK.h"
#include "platform/paycontrols/ferias/TDadosPeriodoAquisitivo.h"
#include "platform/paycontrols/medias/TEntradaMedias.h"
#include "platform/paycontrols/provisao/ApuraProvisaoFerias.h"
#include "platform/paycontrols/provisao/TLeitorMesEmpresa.h"

namespace pm {

// What was paid for vacations: the vacation (with sold days, averages and the double of days
// given late) and its one-third; of them, the double and its one-third apart.
struct TPagoFerias {
    Currency ferias, terco;
    Currency dobra, tercoDobra;
};

// The employee's month as the vacation accrual reads it.
struct TMesProvisaoFerias {
    TDadosPeriodoAquisitivo periodos;
    // transferred in during the month: the company and employee of origin
    bool transferidoEntrada = false;
    int empresaOrigem = 0, colaboradorOrigem = 0;
    bool transferidoSaida = false;
    // at this company, the month before, by the period's start
    std::map<TDateTime_VEK, TProvisaoFeriasAnterior> anteriores;
    TEntradaMedias variaveis;  // the twelve months before, of the items marked for the averages
    std::optional<int> ocorrencia;  // BDOCORRENCIACOL in force at the competence
    std::map<TDateTime_VEK, TPagoFerias> pagos;  // vacations paid in the month, by the period's start
    TPagoFerias vencidas, proporcionais;  // paid by the month's termination (overdue with the double)
};

// Reads what the month's vacation accrual of a competence takes from the stored data: what the
// acquisition periods are built from, the transfers in and out of the company, the accrual the
// month before left, the variable pay of the twelve months before, the exposure occurrence, the
// vacation paid in the month and what the month's termination paid for vacations; a company whole
// or an employee alone (TLeitorMesEmpresa).
class TLeitorProvisaoFerias : public TLeitorMesEmpresa<TMesProvisaoFerias> {
public:
    using TPago = TPagoFerias;
    using TLeitorMesEmpresa::TLeitorMesEmpresa;

    // The accrual of `referencia` stored for one employee by the period's start (the month before
    // of one transferred in, at his company of origin).
    static std::map<TDateTime_VEK, TProvisaoFeriasAnterior> LeAnteriores(Transaction& leitura, int empresa, int colaborador,
                                                                         int referencia);

private:
    TMeses LeMeses(Transaction& leitura, int empresa, int colaborador) const override;
};

}  // namespace pm
