#pragma once
#include <string_view>

namespace pm {

class DbContext;

// The consigned-loan pay items (classification under "0.030.1") come from the loan contracts
// and their imports, never from a verba chosen by hand: `modo` 1 is the choice of a verba in a
// standing-verba screen. True when the classification may not be chosen.
bool BloqueiaSelecaoVerbaeConsignado(std::string_view classificacao, int modo);

// The same for a verba code, its classification read from the pay-item register; false for a
// code that is not registered (the edit refuses it itself).
bool VerbaBloqueadaParaSelecao(DbContext& db, int codVer);

}  // namespace pm
