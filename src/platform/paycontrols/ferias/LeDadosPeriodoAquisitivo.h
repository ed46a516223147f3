#pragma once
#include <map>

#include "platform/paycontrols/ferias/TDadosPeriodoAquisitivo.h"

namespace pm {

class DbContext;
class Transaction;

// What the acquisition periods of one employee are built from, as stored: the admission, the
// termination, the unjustified absences entered for the contract, the leaves that can make a period lost (sickness or accident benefit, by their
// eSocial reason) and every vacation stored for the contract.
TDadosPeriodoAquisitivo LeDadosPeriodoAquisitivo(DbContext& db, int empresa, int colaborador);

// The same for every employee of the company (or only `colaborador`, when not 0), by employee, in
// a few queries of `leitura`.
std::map<int, TDadosPeriodoAquisitivo> LeDadosPeriodosAquisitivos(Transaction& leitura, int empresa, int colaborador);

}  // namespace pm
