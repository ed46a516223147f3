#pragma once
#include <string>
#include <vector>

#include "platform/paycontrols/calculo/TValoresMesCalc.h"
#include "platform/paycontrols/model/TVerbaCalc.h"

namespace pm {

// One employee's calculated month: its pay items in print order and its bases and values; or,
// when `erros` is not empty, what keeps it from being calculated (nothing of it is stored).
struct TResultadoFolhaMes {
    std::vector<TVerbaCalc> verbas;
    // The verbas the verba-não rules kept out of the month, each with its exclusion origin and no
    // value: the origin consult shows them.
    std::vector<TVerbaCalc> excluidas;
    TValoresMesCalc valores;
    std::vector<std::string> erros;
};

}  // namespace pm
