#pragma once
#include <map>
#include <optional>
#include <vector>

#include "platform/core/Currency.h"
#include "platform/core/TDateTime_VEK.h"

namespace pm {

// What the last three salaries of an emergency-programme agreement are taken from.
struct TDadosSalariosBEm {
    int referenciaAdmissao = 0;  // YYYYMM of the admission: no salary before it
    // Periods that make a month unfit: the employee's situations and his reductions of 25 % or more
    // (an empty end is an open period).
    std::vector<std::pair<TDateTime_VEK, TDateTime_VEK>> impedimentos;
    std::map<int, Currency> basesInss;  // the month's INSS base per YYYYMM
    // The highest remuneration of the months before the agreement, for a last month without base.
    std::optional<Currency> maiorRemuneracao;
};

struct TSalariosBEm {
    std::optional<Currency> ultimo, penultimo, antepenultimo;
    int referenciaUltimo = 0;  // the month of the last salary (YYYYMM), 0 when none was reached
};

// The last, penultimate and antepenultimate salaries before the agreement that starts in
// `referenciaAcordo` (YYYYMM): each from the month before the previous one found, skipping the
// months touched by an impediment; a month before the admission gives no salary, nor do the
// ones after it. A salary is the month's INSS base when positive; the last one falls back on the
// highest remuneration.
TSalariosBEm UltimosTresSalarios(const TDadosSalariosBEm& dados, int referenciaAcordo);

}  // namespace pm
