#pragma once
#include <vector>

#include "platform/core/Currency.h"

namespace pm {

// A band of the progressive INSS employee table (KPXF_TABELAS_TINSSFAIXAS): the part of the base
// up to `limit` above the band before pays `rate` percent.
struct InssBand {
    int order = 0;        // BDORDEM
    Currency limit;       // BDFAIXAINSS: upper limit of the band; the last one is the ceiling
    Currency rate;        // BDALIQINSS, in percent: 7,5 is 7,5 %
    Currency deduction;   // BDPARCELADEDUZIR: the table's amount to deduct, shown, not needed here
    bool operator==(const InssBand&) const = default;
};

// The bands of one INSS table in force in a competence, in order.
struct InssTable {
    int code = 0;         // BDCODINSS
    int competence = 0;   // YYYYMM the bands are from (BDREFINSS)
    std::vector<InssBand> bands;
    bool operator==(const InssTable&) const = default;
};

}  // namespace pm
