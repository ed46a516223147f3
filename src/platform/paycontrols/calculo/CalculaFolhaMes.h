#pragma once
#include "platform/paycontrols/calculo/TEntradaFolhaMes.h"
#include "platform/paycontrols/calculo/TResultadoFolhaMes.h"

namespace pm {

class TCatalogoVerbas;
struct TVerbaCadastro;
struct TTabelasFolhaMes;

// The normal payroll of one employee's month, from its inputs alone:
//  1. the pay items: the salary item of the contract's kind (unless a standing item or an entry
//     already pays under "0.001.1.0"), the standing items whose verba-não conditions do not hold,
//     and the month's entries, whose reference or value replace the formula's; in a
//     recalculation, the grid's items instead;
//     The salary is paid for the days of the commercial month the contract covers, less the
//     days on leave. The first days of a leave for illness or accident, which the employer pays
//     (Lei 8.213/1991 art. 60 § 3), go to an item under "0.001.1.1" with those days as its
//     reference, unless an entry of that item is given. An absence entered in days
//     ("0.007.0.0", dated on its first day) also loses
//     the paid rest of its week, Sunday and holidays (Lei 605/1949 art. 6): an item under
//     "0.007.0.2" with the days lost as its reference, unless an entry of that item is given; a
//     week an absence of the month before lost already is not lost again.
//  2. each item's formulas (auxiliary reference, reference, value) by the interpreter, other items
//     on demand; every value rounded once to cents, half up;
//  3. DSR on the variable pay of the items marked for it (overtime under "0.006" to "0.005.0.2",
//     the rest to "0.005.0.1"), by the month's working and rest days;
//  4. the bases by incidence (earnings add, deductions subtract; alimony "0.030.0.1" is deducted
//     from the IR base as alimony, not as a deduction of the income); INSS (progressive with the
//     other links; 11 % up to the ceiling for a contributor), IRRF (legal deductions or the
//     simplified discount, the reduction, nothing withheld up to the table's minimum),
//     salário-família by eligible children, FGTS (8 %, 2 % for an apprentice) as an informative item;
//  5. totals and net pay.
// Errors of the user's data (a formula that fails, a pay item that does not exist, items that
// depend on each other in a cycle, unusable tables) go to `erros`, in Portuguese.
// The month's salary of a contract: a daily salary x 30, an hourly one x the monthly hours (to
// 4 decimals, half up), any other as it is.
Currency SalarioMensal(int tipoSalario, Currency salario, Currency horasMes);

// An item a termination pays (classes 0.900 and 0.910), which the engine computes with it.
bool VerbaDaRescisao(const TVerbaCadastro& verba);

TResultadoFolhaMes CalculaFolhaMes(const TEntradaFolhaMes& entrada, const TTabelasFolhaMes& tabelas,
                                   const TCatalogoVerbas& catalogo);

}  // namespace pm
