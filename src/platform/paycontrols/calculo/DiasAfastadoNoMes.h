#pragma once
#include "platform/core/TDateTime_VEK.h"
#include "platform/core/TReferencia_VEK.h"
#include "platform/staff/events/TPrimeirosDiasAfastamento.h"

namespace pm {

// The days of the commercial month of 30 days a leave takes within the contract: those the employer
// pays as salary (its first days, TPrimeirosDiasAfastamento) and those without salary. They are
// counted as the month's paid days are (PaidDaysInMonth: the 31st is the 30th), the employer's
// being the leave's days less those without salary, so that together they are never more than the
// leave's.
struct TDiasAfastadoNoMes {
    int doEmpregador = 0;
    int semSalario = 0;
};

// `fimContrato` empty: the contract goes on past the month.
TDiasAfastadoNoMes DiasAfastadoNoMes(const TReferencia_VEK& mes, TAfastamento afastamento,
                                     const TDateTime_VEK& fimContrato = {});

}  // namespace pm
