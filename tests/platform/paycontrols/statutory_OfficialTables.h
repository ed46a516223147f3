#pragma once
#include <ostream>
#include <string_view>

#include "platform/core/Currency.h"
#include "platform/paycontrols/statutory/InssTable.h"
#include "platform/paycontrols/statutory/IrrfReductionTable.h"
#include "platform/paycontrols/statutory/IrrfTable.h"
#include "platform/paycontrols/statutory/SalarioFamiliaTable.h"

namespace pm {
// A failed comparison shows the amount: "46,6100".
inline void PrintTo(Currency value, std::ostream* out) { *out << value.ToString(4); }
}  // namespace pm

// The official tables the worked cases are computed from, typed from the published figures
// (the shipped seed is checked against them).
namespace pm::test {

// Money as the accountant writes it: "1.621,00".
inline Currency R(std::string_view text) { return Currency::Parse(text); }

inline InssTable Inss2026() {
    return {1, 202601,
            {{1, R("1.621,00"), R("7,5"), R("0")},
             {2, R("2.902,84"), R("9"), R("24,315")},
             {3, R("4.354,27"), R("12"), R("111,4002")},
             {4, R("8.475,55"), R("14"), R("198,4856")}}};
}

inline InssTable Inss2025() {
    return {1, 202501,
            {{1, R("1.518,00"), R("7,5"), R("0")},
             {2, R("2.793,88"), R("9"), R("22,77")},
             {3, R("4.190,83"), R("12"), R("106,5864")},
             {4, R("8.157,41"), R("14"), R("190,403")}}};
}

// In force from 05/2025, through 2026.
inline IrrfTable Irrf202505() {
    return {1, 202505, R("189,59"), R("607,20"),
            {{1, R("2.428,81"), R("7,5"), R("182,16")},
             {2, R("2.826,66"), R("15"), R("394,16")},
             {3, R("3.751,06"), R("22,5"), R("675,49")},
             {4, R("4.664,69"), R("27,5"), R("908,73")}},
            R("10,00")};
}

inline IrrfReductionTable IrrfReduction2026() {
    return {1, 202601, {{1, R("5.000,00"), R("312,89"), 0}, {2, R("7.350,00"), R("978,62"), 133145}}};
}

inline SalarioFamiliaTable SalarioFamilia2026() { return {202601, {{1, R("1.980,38"), R("67,54")}}}; }

}  // namespace pm::test
