#pragma once
#include "platform/paycontrols/ferias/TDadosPeriodoAquisitivo.h"

namespace pm {

class DbContext;

// What the acquisition periods of one employee are built from, as stored: the admission, the
// termination, the unjustified absences entered for the contract, the leaves that can make a period lost (sickness or accident benefit, by their
// eSocial reason) and every vacation stored for the contract.
TDadosPeriodoAquisitivo LeDadosPeriodoAquisitivo(DbContext& db, int empresa, int colaborador);

}  // namespace pm
