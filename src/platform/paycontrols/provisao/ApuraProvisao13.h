#pragma once
#include <vector>

#include "platform/core/Currency.h"
#include "platform/paycontrols/provisao/EncargosProvisao.h"

namespace pm {

// Line kinds of a stored 13th-salary accrual (BDLINHAP13).
enum TLinhaP13 : int {
    lp13Decimo = 0,       // the 13th due so far, with its bases
    lp13Pago = 1,         // paid in the month (advance, with the vacation, the 13th itself)
    lp13PagoRescisao = 4, // paid by the month's termination
    lp13Saldo = 5,        // what the company still owes at the end of the month
    lp13Avos = 6,         // the twelfths earned in the month
    lp13Acerto = 7,       // the twelfths accrued before, at the month's new base
    lp13AcertoTransf = 8, // the balance that came or left with a transfer between companies
    lp13AcertoPagto = 10, // what a termination paid beyond or short of the balance, which it ends
    lp13BaixaPagto = 13,  // the payment written off the balance
};

// One line of an accrual: its amount and charges; the bases only on the 13th-salary line.
struct TLinhaProvisao13 {
    int linha = 0;
    bool rescisao = false;  // comes from the month's termination
    int avos = 0;
    Currency valor;
    TEncargos encargos;
    Currency salarioBase, adicionais, medias, outrasBases;
    Currency baseFgts, baseInss, basePis;
};

// What the accrual of the month before left (or, for an employee transferred in, what the
// company of origin left): its twelfths and base, the 13th due then and the balance.
struct TProvisao13Anterior {
    bool existe = false;
    int avos = 0;
    Currency base;
    Currency devido;
    Currency saldo;
    TEncargos encargosDevido, encargosSaldo;
};

struct TEntradaProvisao13 {
    Currency salario;     // monthly salary in force at the end of the month
    Currency medias;      // monthly average of the variable pay
    int avos = 0;         // twelfths of the year earned by the end of the month (15-day rule)
    TTaxasEncargos taxas;
    TProvisao13Anterior anterior;  // of the same year; none in January
    bool transferidoEntrada = false;  // `anterior` is the company of origin's
    bool transferidoSaida = false;    // left for another company in the month: the balance goes
    Currency pagoNoMes;               // 13th paid in the month (advances, with the vacation, the 13th)
    // 13th paid by the month's termination (its proportional 13th less the advance it discounted);
    // a termination ends the balance
    Currency pagoRescisao;
    bool rescindido = false;
};

// The month's accrual by the accrual regime (Lei 4.090/62): the 13th due so far is the base
// (salary plus averages) x twelfths / 12, rounded once to cents; the month accrues its difference
// to what was accrued before, split into the new twelfths and the adjustment of the old ones to a
// changed base; payments are written off; the balance carries to the next month, but for a
// termination, whose payment closes it (the difference adjusted as "Acerto pagto"). The charges of
// the movement lines are differences of the charges of the totals, so that they add up to the
// cent.
std::vector<TLinhaProvisao13> ApuraProvisao13(const TEntradaProvisao13& e);

}  // namespace pm
