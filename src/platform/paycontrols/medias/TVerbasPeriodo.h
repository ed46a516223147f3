#pragma once
#include <vector>

#include "platform/paycontrols/model/TVerbaCalc.h"

namespace pm {

// One month of an averaging period: the averaged pay items its stored payroll paid.
struct TVerbasPeriodo {
    int AnoMes = 0;  // YYYYMM
    std::vector<TVerbaCalc> VerbasPer;
    bool IncluiMes = false;      // the month counts among the months of the average
    bool IncluiMesSoma = false;  // its values enter the sum that is divided
    bool TemCalculo = false;     // a normal payroll is stored for the month

    const TVerbaCalc* GetVerba(int codigo) const {
        for (const TVerbaCalc& v : VerbasPer)
            if (v.codigo == codigo) return &v;
        return nullptr;
    }
};

}  // namespace pm
