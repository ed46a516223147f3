/*
 * Splits the days a leave takes in a month into those the employer pays and those without salary,
 * after cutting the leave at the contract's end.
 */
#include "platform/paycontrols/calculo/DiasAfastadoNoMes.h"

#include "platform/paycontrols/statutory/MonthDays.h"

namespace pm {

TDiasAfastadoNoMes DiasAfastadoNoMes(const TReferencia_VEK& mes, TAfastamento afastamento, const TDateTime_VEK& fimContrato) {
    // no day of a leave is paid nor away once the contract ended
    if (!fimContrato.IsEmpty() && (afastamento.fim.IsEmpty() || fimContrato < afastamento.fim)) afastamento.fim = fimContrato;
    // A leave without a start, or one starting after the contract ended, takes no days.
    if (afastamento.inicio.IsEmpty() || (!afastamento.fim.IsEmpty() && afastamento.fim < afastamento.inicio)) return {};
    const int doAfastamento = PaidDaysInMonth(mes, afastamento.inicio, afastamento.fim);
    TDiasAfastadoNoMes dias;
    if (const auto sem = TPrimeirosDiasAfastamento::SemSalario(afastamento)) dias.semSalario = PaidDaysInMonth(mes, sem->inicio, sem->fim);
    dias.doEmpregador = doAfastamento - dias.semSalario;
    return dias;
}

}  // namespace pm
