#pragma once
#include "platform/core/Currency.h"
#include "platform/core/TDateTime_VEK.h"
#include "platform/core/TReferencia_VEK.h"

namespace pm {

// How the advance is reckoned (the index of the screens' "Forma" list).
enum class TFormaAdiantamento { Percentual = 0, Valor = 1, PercentualProporcional = 2 };

// What one employee's advance is calculated from.
struct TEntradaAdiantamento {
    TReferencia_VEK competencia;
    Currency salarioMensal;
    // Days of the commercial month worked: those the contract covers less those on leave without
    // salary (the employer's first days of a sick leave are paid, so worked).
    int diasTrabalhados = 0;
    TFormaAdiantamento forma = TFormaAdiantamento::Percentual;
    Currency valor;  // the percentage (40 is 40 %) or the amount, as the form says
};

struct TAdiantamentoCalculado {
    int diasTrabalhados = 0;
    Currency valor;  // in cents
};

// The advance of the month: a percentage of the monthly salary, an amount as given, or a
// percentage of the salary for the days worked of the commercial month (admitted on the 10th:
// 21/30; on leave from the 21st: 20/30). Rounded once to cents, half up.
TAdiantamentoCalculado CalculaAdiantamento(const TEntradaAdiantamento& entrada);

}  // namespace pm
