#pragma once
#include "platform/paycontrols/calculo/TChaveCalculoIndividual.h"
#include "platform/paycontrols/model/TCalculoGravado.h"

namespace pm {

class DbContext;

// The employee's normal payroll of the competence is stored.
bool ExisteFolhaNormalGravada(DbContext& db, const TChaveCalculoIndividual& chave);
// That payroll: its verbas with the details of the run that stored them, the bases and taxes of
// its header (with the 13th salary the month paid by its own payroll), the accounting of its
// verbas and its net.
TCalculoGravado CarregaFolhaNormalGravada(DbContext& db, const TChaveCalculoIndividual& chave);

}  // namespace pm
