#pragma once
#include <string>

#include "platform/db/DbValue.h"

namespace pm {

// The payments of a competence that a complementary payroll paid later finds already made: the
// normal payroll (or each intermittent call's payroll) and the complements paid before it, one row
// each, and, on the 13th-salary side, the 13th salary paid in the competence. The INSS, FGTS and
// RAIS sheets of a complement are these rows, each with its bases and what it paid.
struct TPagamentosDaCompetencia {
    int codEmp = 0, codCol = 0;
    int refIni = 0, refFim = 0;  // YYYYMM of the competences complemented
    int pagamento = 0;  // yyyymmdd of the complement consulted: it and the later ones are left out
    int contrato = 0;  // the intermittent call consulted; 0: an ordinary employee's payrolls
    bool intermitente = false;
};

// The statements (SQL text and its bound values) of the three sheets. Row kind BDTIPOFOLHA (RAIS:
// BDTIPO): 0 the normal payroll or the call's payroll, 1 a complement, 2 the 13th salary.
struct TSqlPagamentos {
    std::string sql;
    DbParams params;
};
TSqlPagamentos SqlPagamentosINSS(const TPagamentosDaCompetencia& p);
TSqlPagamentos SqlPagamentosFGTS(const TPagamentosDaCompetencia& p);
// One row per verba paid, with what the verbas' register says of RAIS and salário-família.
TSqlPagamentos SqlPagamentosRais(const TPagamentosDaCompetencia& p);

}  // namespace pm
