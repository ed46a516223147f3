#pragma once
#include <vector>

#include "platform/core/TDateTime_VEK.h"
#include "platform/core/TReferencia_VEK.h"

namespace pm {

// Company payment rules (KPXF_BASE_TEMPCALC.BDPAGEMP / BDPAGEMPCONTR): 1 pays on the last working
// day of the competence; any other value by the fifth working day of the next month.
constexpr int kPagamentoNoMes = 1;

// A working day for paying the payroll: Monday to Saturday and not one of the holidays.
bool EhDiaUtilPagamento(const TDateTime_VEK& dia, const std::vector<TDateTime_VEK>& feriados);
// The fifth working day of a month, counting from its first day.
TDateTime_VEK QuintoDiaUtil(const TReferencia_VEK& mes, const std::vector<TDateTime_VEK>& feriados);
// The payment date of a competence's payroll under a rule. The working day reached is not paid on a
// Saturday, when banks are closed: it moves back to the working day before (past holidays too).
// `feriados` are the holidays of the company in the months concerned (the competence and the next).
TDateTime_VEK DataPagamentoFolha(int regra, const TReferencia_VEK& competencia,
                                 const std::vector<TDateTime_VEK>& feriados);

}  // namespace pm
