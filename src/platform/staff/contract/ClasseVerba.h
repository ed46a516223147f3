#pragma once
#include <string_view>

namespace pm {

// The class of a pay item at a level of the chart of classifications: the number the payroll's
// rules test (salary balance 254, indemnified notice 257, proportional vacation 259, overtime 11,
// absences 30 ...), taken from the longest classification prefix of that level the chart names;
// 0 when the classification falls in no class of that level.
int StringToClasseVerbaNivel2(std::string_view classificacao);
int StringToClasseVerbaNivel3(std::string_view classificacao);
int StringToClasseVerbaNivel4(std::string_view classificacao);

}  // namespace pm
