#pragma once
#include "platform/paycontrols/decimo/TEntrada13Salario.h"
#include "platform/paycontrols/decimo/TResultado13Salario.h"

namespace pm {

// Twelfths of the 13th salary of `ano` (Law 4.090/62, art. 1, § 2): a month counts when the
// employee worked at least 15 of its days, inside the contract (admission, end of the contract
// or of the projected notice), outside the leaves that do not earn the 13th and less its days of
// unjustified absence (`faltas`).
int Avos13Salario(int ano, const TDateTime_VEK& admissao, const TDateTime_VEK& fimContrato,
                  const std::vector<TPeriodoSem13>& afastamentos, const std::vector<TDateTime_VEK>& faltas);

// One 13th salary from its inputs alone:
//  - salary and average of variable pay, each x twelfths / 12, rounded once to cents half up;
//  - INSS on the whole 13th by itself (its own progressive calculation, apart from the month),
//    the ceiling shared with the 13th of the other employment links;
//  - IRRF exclusively at source on the 13th alone, apart from the other income, less its INSS,
//    the dependants and the alimony, or the simplified discount in their place where it taxes
//    less; the reduction, where the table says it covers the 13th, measured on the 13th's own
//    gross;
//  - FGTS on the whole 13th;
//  - the advances already paid deducted from what is left; never a negative net;
//  - a 13th already paid in the year (`pago`): only the difference, as Diferenca13Pago says.
TResultado13Salario Calcula13Salario(const TEntrada13Salario& entrada, const TTabelas13Salario& tabelas);

// What a 13th calculated in full (`total`, taxed on the whole) still owes beside the 13th
// payrolls already paid: the difference of the salary and of the averages (one that went down is
// taken from the other), of the gross and of INSS and IRRF, none below zero.
struct TDiferenca13 {
    Currency salario, medias, bruto, baseInss, inss, baseIr, ir;
};
TDiferenca13 Diferenca13Pago(const TResultado13Salario& total, const T13Pago& pago);

// INSS, IRRF, FGTS, the advances and the net of a 13th whose gross (`r.bruto`) and alimony
// (`r.pensaoAlimenticia`, out of the IR base) are known: the second half of Calcula13Salario, for
// a 13th whose pay items the person edited. The alimony is not among the discounts it sums.
void Tributa13Salario(TResultado13Salario& r, const TEntrada13Salario& entrada, const TTabelas13Salario& tabelas);

}  // namespace pm
