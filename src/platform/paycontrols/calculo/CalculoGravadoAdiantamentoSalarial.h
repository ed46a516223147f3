#pragma once
#include "platform/paycontrols/calculo/TChaveCalculoIndividual.h"
#include "platform/paycontrols/model/TCalculoGravado.h"

namespace pm {

class DbContext;

// The salary advance stored for the key's day (an advance is keyed by its date, not its month).
bool ExisteAdiantamentoSalarialGravado(DbContext& db, const TChaveCalculoIndividual& chave);
// That advance: its verbas, its bases (the salary, the IR on the gross and its reduction, the
// accounting of its verbas), its net, its statement, and in `cabecalho` the form (BDTIPOAD) and the
// percentage or value (BDVALPERCAD) it was calculated with.
TCalculoGravado CarregaAdiantamentoSalarialGravado(DbContext& db, const TChaveCalculoIndividual& chave);

}  // namespace pm
