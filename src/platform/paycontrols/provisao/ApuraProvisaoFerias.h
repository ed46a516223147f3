#pragma once
#include <vector>

#include "platform/core/Currency.h"
#include "platform/core/TDateTime_VEK.h"
#include "platform/paycontrols/provisao/EncargosProvisao.h"

namespace pm {

// Line kinds of a stored vacation accrual (BDLINHAPFER).
enum TLinhaPFer : int {
    lpfFerias = 0,        // the vacation due so far in the period, with its bases and days
    lpfPago = 1,          // paid in the month for the period
    lpfPagoRescisao = 2,  // paid for the period by the month's termination
    lpfSaldo = 3,         // what the company still owes for the period at the end of the month
    lpfAvos = 4,          // the twelfths earned in the month
    lpfAcerto = 5,        // the twelfths accrued before at the new base, right or double; a lost period written off
    lpfAcertoTransf = 6,  // the balance that came or left with a transfer between companies
    lpfAcertoPagto = 8,   // what the termination paid beyond or short of the balance, ending it
    lpfBaixaPagto = 11,   // the payment written off the balance
};

struct TLinhaProvisaoFerias {
    int linha = 0;
    int avos = 0;
    Currency ferias, terco;  // the vacation and its one-third
    TEncargos encargos;      // on both
    Currency diasDireito, diasSaldo, faltas;  // only on the vacation line
    Currency salarioBase, adicionais, medias, outrasBases;
    Currency baseFgts, baseInss, basePis;
    bool rescisao = false;  // comes from the month's termination
};

// What the accrual of the period left the month before (or at the company of origin).
struct TProvisaoFeriasAnterior {
    bool existe = false;
    int avos = 0;
    Currency ferias, terco;        // due then
    Currency saldoFerias, saldoTerco;
    TEncargos encargosDevido, encargosSaldo;
};

// One acquisition period at the end of the month.
struct TEntradaProvisaoFerias {
    Currency salario;   // monthly remuneration in force
    Currency medias;    // monthly average of the variable pay
    int avos = 0;       // twelfths of the period served by the end of the month (art. 146)
    int faltas = 0;     // unjustified absences in the period so far (art. 130)
    Currency diasDados; // days of the period already enjoyed or sold (abono)
    bool perdido = false;  // the period was lost (art. 133): nothing is due
    // The concessive period ended by the end of the month: what is still due will be paid in
    // double (art. 137, TPerAqui::EmDobro).
    bool dobro = false;
    TTaxasEncargos taxas;
    TProvisaoFeriasAnterior anterior;
    bool transferidoEntrada = false;
    bool transferidoSaida = false;
    Currency pagoFerias, pagoTerco;  // paid in the month for the period
    Currency pagoDobra, pagoTercoDobra;  // of them, the double of days given late: without charges
    // The month's termination: what it paid for the period (overdue or proportional vacation
    // and their one-thirds); after it nothing more is due for any period.
    bool rescindido = false;
    Currency pagoRescisaoFerias, pagoRescisaoTerco;
};

// The days of vacation earned so far: the right of art. 130 for the absences, by twelfths.
Currency DiasDireitoProvisao(int avos, int faltas);

// The month's accrual of one acquisition period: the vacation due is the remuneration / 30 x the
// days earned and not yet enjoyed or sold, plus one-third (CF art. 7, XVII), each rounded once to
// cents; a period past its concessive period owes both once more, as the vacation will pay them
// (CLT art. 137), shown in the vacation and one-third columns of its lines, while its charges and
// bases stay those of the single vacation: the double is no contribution salary (Lei 8.212/91,
// art. 28, § 9, "d") nor FGTS remuneration (Lei 8.036/90, art. 15, § 6). The month accrues its
// difference to what was accrued before (the new twelfths, and the adjustment of the old ones to a
// changed base, right, double or to what a payment paid for them), a lost period is written off,
// payments lower the balance. The balance is always what is due.
std::vector<TLinhaProvisaoFerias> ApuraProvisaoFerias(const TEntradaProvisaoFerias& e);

}  // namespace pm
