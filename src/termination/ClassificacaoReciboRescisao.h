#pragma once
#include <string>
#include <string_view>

#include "platform/core/Currency.h"

namespace pm {

// The numbered fields of the termination receipt as texts that sort: "95.1" is field 95, line 1.
// Without a point the field's own line: "50" gives "50.0000"; the part after the point is
// left-filled with zeros to four digits ("95.1" gives "95.0001", "114.0002" stays).
std::string GetMontaClassificacao(std::string_view classificacao);
// The next line of a field: "120" gives "120.0001", "114.0009" gives "114.0010".
std::string IncChaveAtu(std::string_view classificacao);
// The field and line as a number of four decimals ("56.2" gives 56.0002); 0 when not numeric.
Currency GetMontaClassificacaoCurr(std::string_view classificacao);
// The classification read as a decimal number ("95.1" is 95.1), as the groups are ordered.
Currency OrdemClassificacao(std::string_view classificacao);

}  // namespace pm
