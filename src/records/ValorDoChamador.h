#pragma once
#include <string_view>

namespace pm {

class TControl;

// The code typed in the opener's field of a column, found through the fields container of the
// control a consult was opened from; 0 when the opener has no such field or nothing typed.
int ValorDoChamador(const TControl* destino, std::string_view coluna);

}  // namespace pm
