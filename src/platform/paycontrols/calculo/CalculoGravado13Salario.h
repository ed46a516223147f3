#pragma once
#include "platform/paycontrols/calculo/TCalculoGravado.h"
#include "platform/paycontrols/calculo/TChaveCalculoIndividual.h"

namespace pm {

class DbContext;

// The employee's 13th salary of the key's year is stored and paid in the key's competence (its
// payment date's month, or the month it was calculated in when it has none).
bool Existe13SalarioGravado(DbContext& db, const TChaveCalculoIndividual& chave);
// That 13th salary: its verbas with their details, the bases and taxes of its header and its net.
TCalculoGravado Carrega13SalarioGravado(DbContext& db, const TChaveCalculoIndividual& chave);

}  // namespace pm
