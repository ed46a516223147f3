#pragma once

namespace pm {

class TLabel;

// Beside the competence of a band screen: "em vigor desde 01/2026" when the competence typed has
// no bands of its own and `emVigor`, an earlier one, has; hidden otherwise.
void MostraFaixasEmVigor(TLabel& rotulo, int digitada, int emVigor);

}  // namespace pm
