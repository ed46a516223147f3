/*
 * Reckons one employee's advance by the chosen form, and returns the days worked unchanged
 * whichever form applies.
 */
#include "platform/paycontrols/calculo/CalculaAdiantamento.h"

#include "platform/paycontrols/statutory/MonthDays.h"
#include "platform/paycontrols/statutory/ArredondamentoFolha.h"

namespace pm {

TAdiantamentoCalculado CalculaAdiantamento(const TEntradaAdiantamento& e) {
    TAdiantamentoCalculado r;
    r.diasTrabalhados = e.diasTrabalhados;
    switch (e.forma) {
        case TFormaAdiantamento::Valor: r.valor = e.valor.RoundTo(2, kArredondamento); break;
        case TFormaAdiantamento::Percentual: r.valor = e.salarioMensal.Percent(e.valor, 2, kArredondamento); break;
        case TFormaAdiantamento::PercentualProporcional:
            // Percentage and days are multiplied first, so the only rounding is the final one: 40
            // % of 2000.00 for 21 days is 2000 x 840 / 3000 = 560.00.
            r.valor = e.salarioMensal.Prorated(e.valor * r.diasTrabalhados, Currency::FromInteger(100 * kCommercialMonthDays), 2,
                                               kArredondamento);
            break;
    }
    return r;
}

}  // namespace pm
