#pragma once
#include <vector>

#include "platform/core/Currency.h"
#include "platform/core/TDateTime_VEK.h"
#include "platform/paycontrols/ferias/TEntradaFerias.h"
#include "platform/paycontrols/ferias/TResultadoFerias.h"

namespace pm {

// One vacation from its inputs alone:
//  - vacation pay for the days enjoyed: salary / 30 x days and averages / 30 x days, each rounded
//    once to cents half up; the constitutional third of their sum;
//  - the abono (the remuneration of the days sold) and its third, outside the INSS and IRRF bases;
//  - INSS per competence on that competence's share of vacation pay and third (the last month
//    takes what the others leave, so that the shares add up), by the competence's table, over
//    the employee's other vacations in that competence too, less what they withheld;
//  - the days enjoyed after the concessive period in double, with the third of the double: the
//    vacation pay of those days once more, outside INSS and FGTS;
//  - IRRF on the whole vacation apart from the month's salary, less its INSS and the dependants
//    (or the simplified discount), with the reduction where it covers the vacation;
//  - FGTS (8 %, 2 % of an apprentice) on vacation pay, third and the 13th advance paid with it,
//    informative;
//  - the 13th-salary advance when asked, by twelfths of the year, free of INSS and IRRF at payment.
TResultadoFerias CalculaFerias(const TEntradaFerias& entrada, const TTabelasFerias& tabelas);

// The last day of an enjoyment of `dias` from `inicio`: the days rounded up to whole days.
TDateTime_VEK FimGozoFerias(const TDateTime_VEK& inicio, Currency dias);
// The same carried past the holidays among `feriados` that fall inside it; `contados` gets their number.
TDateTime_VEK FimGozoFerias(const TDateTime_VEK& inicio, Currency dias, const std::vector<TDateTime_VEK>& feriados,
                            int* contados = nullptr);
// Of `dias` enjoyed from `inicio` to `fim`, those after `fimConcessivo` (the union holidays among
// `feriados` are no vacation days); all of them when it starts after it, none without an end.
Currency DiasEmDobro(const TDateTime_VEK& inicio, const TDateTime_VEK& fim, Currency dias,
                     const TDateTime_VEK& fimConcessivo, const std::vector<TDateTime_VEK>& feriados = {});
// The end of the entry's enjoyment: the one entered, else worked out from its days and union holidays.
TDateTime_VEK FimGozoFerias(const TEntradaFerias& entrada);
// Payment up to two days before the start (art. 145): that day, or the banks' last working day
// before it when it falls on a weekend or on one of `feriados` (the days off by holiday at the
// employee's place).
TDateTime_VEK DataPagamentoFerias(const TDateTime_VEK& inicio, const std::vector<TDateTime_VEK>& feriados = {});
// Monthly average of overtime for the vacation (art. 142, § 5): the hours of the acquisition
// period / 12 at the current hourly salary with the premium, rounded once to cents half up.
Currency MediaHorasExtras(Currency salarioMensal, Currency horasMes, Currency horasExtrasPeriodo, Currency percAdicional);
// Twelfths of the 13th advance up to `mes` of `ano` or to December: a month counts when at
// least 15 of its days were worked (admission within the year).
int AvosAdiantamento13(TProporcAd13 proporc, const TDateTime_VEK& admissao, int ano, int mes);

}  // namespace pm
