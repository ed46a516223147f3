#pragma once
#include "records/TDadosConsultaPorChamado.h"

namespace pm {

// The kinds whose competence holds several calculations of an employee, each a row of the same
// descriptor: the self-employed services (the contributor's code in the employee's column), the
// intermittent calls (a call paid to several takers is one contract) and the loose payrolls
// (payrolls of several calculation types on one date are that date's payroll).
extern const TConsultaPorChamado kConsultaAutonomos;
extern const TConsultaPorChamado kConsultaIntermitente;
extern const TConsultaPorChamado kConsultaFolhaAvulsa;

}  // namespace pm
