#pragma once
#include "platform/core/Currency.h"

namespace pm {

// The share of a stored vacation that falls in the month: the month's payroll pays no salary for
// its days, shows it and deducts it as already paid, counts it in the INSS of the competence and
// deducts the INSS the vacation already withheld. Its IRRF was withheld apart.
struct TFeriasNoMes {
    int diasGozo = 0;  // whole days of enjoyment in the month
    Currency ferias;   // vacation pay and averages of the month's days
    Currency terco;
    Currency baseInss;
    Currency inssRetido;
};

}  // namespace pm
