#pragma once

namespace pm {

class TForm;

// The S-5002 import of the income-tax sheets, offered by the IR trees: it downloads what the
// eSocial returned, so only a user who may run the eSocial download (adding or deleting there)
// may start it; anyone else is told so and nothing opens.
void ImportaFichaIR5002(TForm& consulta);

}  // namespace pm
