#pragma once
#include <vector>

#include "platform/core/Currency.h"
#include "platform/core/TDateTime_VEK.h"
#include "platform/paycontrols/statutory/InssTable.h"
#include "platform/paycontrols/statutory/IrrfReductionTable.h"
#include "platform/paycontrols/statutory/IrrfTable.h"

namespace pm {

// A period the employee was away in a leave that does not earn twelfths of the 13th salary
// (illness or accident paid by the INSS, unpaid leave, military service ...); `fim` empty: still away.
struct TPeriodoSem13 {
    TDateTime_VEK inicio;
    TDateTime_VEK fim;
};

// The 13th-salary payrolls of the year already paid (the 13th salary and its complement), as stored.
struct T13Pago {
    int referencia = 0;  // the month it was paid in
    int avos = 0;
    Currency bruto, salario, medias;
    Currency baseInss, inss, baseIr, ir;
};

// Everything one 13th salary is calculated from: no database behind it.
struct TEntrada13Salario {
    int ano = 0;
    Currency salarioMensal;
    // The monthly average of the variable pay marked for the 13th (BDMEDIA13VER) over the months
    // worked of the year: the sum of the items' averages as the averages report prints them.
    Currency mediaVariaveis;
    TDateTime_VEK admissao;
    // The last day of the contract that counts: the termination date, or the end of the
    // projected notice; empty: the whole year.
    TDateTime_VEK fimContrato;
    std::vector<TPeriodoSem13> afastamentos;
    // The whole days of unjustified absence entered for the year: each is a day not worked.
    std::vector<TDateTime_VEK> faltas;
    // Twelfths of the next year that a notice projected past December adds (paid with the termination).
    int avosAnoSeguinte = 0;
    // Advances of this 13th already paid in the year: on their own and with the vacation.
    Currency adiantamento;
    Currency adiantamentoFerias;
    int dependentesIR = 0;
    bool aprendiz = false;
    // The 13th-salary INSS base of the employee's other employment links: the ceiling is shared.
    Currency baseInssOutrosVinculos;
    // The year's 13th already paid (a termination after it): this 13th pays only what the whole
    // year's adds to it, taxed on the whole; the advances were settled by it.
    T13Pago pago;
};

// The statutory tables of the 13th salary: those of the competence it is paid in.
struct TTabelas13Salario {
    InssTable inss;
    IrrfTable irrf;
    IrrfReductionTable reducao;
    bool reducaoSeAplica = false;  // the reduction covers the 13th-salary calculation
};

}  // namespace pm
