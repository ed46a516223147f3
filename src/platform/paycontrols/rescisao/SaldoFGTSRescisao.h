#pragma once
#include <string>
#include <vector>

#include "platform/core/Currency.h"
#include "platform/core/TDateTime_VEK.h"

namespace pm {

class Transaction;

// What the database holds of an employee's FGTS deposits before a competence, the balance for
// termination purposes (Lei 8.036/90 art. 18 § 1) that the fine falls on: the FGTS of the stored
// normal payrolls and 13th salaries and, for the competences without a stored payroll, the FGTS
// sheet. A competence of the contract that neither holds is a gap: the sum is then not the balance.
struct TSaldoFGTSGuardado {
    Currency saldo;
    // The competences (YYYYMM) from the admission's to the one before the limit that neither a
    // stored normal payroll nor the FGTS sheet holds.
    std::vector<int> semDeposito;
};

// The queries of the deposits before a competence, one sum per source, by employee: their
// parameters are the company, the employee (not with `daEmpresa`, which reads every employee of
// the company at once) and the competence.
const std::vector<std::string>& ConsultasSaldoFGTS(bool daEmpresa);

// The competences of the contract admitted on `admissao` before `antes` (YYYYMM) that the database
// holds no FGTS of.
std::vector<int> CompetenciasSemFGTS(Transaction& t, int empresa, int colaborador, const TDateTime_VEK& admissao, int antes);

// The competences as the messages name them, runs of months joined: "03/2014 a 12/2025, 02/2026".
std::string DescreveCompetencias(const std::vector<int>& competencias);

}  // namespace pm
