#pragma once
#include <vector>

#include "platform/core/TDateTime_VEK.h"
#include "platform/core/TReferencia_VEK.h"

namespace pm {

class DbContext;

// Company payment rules (KPXF_BASE_TEMPCALC.BDPAGEMP / BDPAGEMPCONTR): 1 pays on the last working
// day of the competence; any other value by the fifth working day of the next month.
constexpr int kPagamentoNoMes = 1;

// A working day for counting the fifth working day: Monday to Saturday and not one of the holidays.
bool EhDiaUtilPagamento(const TDateTime_VEK& dia, const std::vector<TDateTime_VEK>& feriados);
// The latest day not after `dia` on which the banks open: Monday to Friday and no holiday.
TDateTime_VEK UltimoDiaUtilBancario(TDateTime_VEK dia, const std::vector<TDateTime_VEK>& feriados);
// The fifth working day of a month, counting from its first day (it may be a Saturday).
TDateTime_VEK QuintoDiaUtil(const TReferencia_VEK& mes, const std::vector<TDateTime_VEK>& feriados);
// The day the pay is due by the fifth working day of the month: that day, or, when it is a
// Saturday, the banks' last working day before it (past every holiday on the way back).
TDateTime_VEK QuintoDiaUtilPagamento(const TReferencia_VEK& mes, const std::vector<TDateTime_VEK>& feriados);
// The payment date of a competence's payroll under a rule. `feriados` are the holidays of the
// company in the months concerned (the competence and the next).
TDateTime_VEK DataPagamentoFolha(int regra, const TReferencia_VEK& competencia,
                                 const std::vector<TDateTime_VEK>& feriados);

// The day the salary advance of the competence is paid by a company's rule: the 15th when it pays
// the month on its last working day (rule 1), else the 20th; a day the banks close at the company
// brings it forward to their last working day before.
TDateTime_VEK DataAdiantamentoSalarial(DbContext& db, int empresa, int regra, const TReferencia_VEK& competencia);

// The payment date of an employee's normal payroll of the competence, by the company's rule in
// force then for his class group (the contributors' rule for group 2) and the holidays of his
// place of work (the company's city and state, its own and his union's).
TDateTime_VEK DataPagamentoFolhaNormal(DbContext& db, int empresa, int colaborador, int competencia);

}  // namespace pm
