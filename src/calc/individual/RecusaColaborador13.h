#pragma once

namespace pm {

class DbContext;
class TfrPadraoCalc_Individual;

// The contracts the 13th-salary screens do not calculate: "Verde e Amarelo" (eSocial categories
// 107 and 108) and, with `socioCotista`, the partners of class group 12. The refusal is told, the
// focus goes back to the employee edit, and the answer is true.
bool RecusaColaborador13(TfrPadraoCalc_Individual& tela, DbContext& db, int empresa, int colaborador, bool socioCotista);

}  // namespace pm
