#pragma once
#include "platform/dao/TDAOFactory.h"

namespace pm {

struct TTipoCalculoFichaIR;

// The statements of the income-tax record tree over the procedures SP_KPXF_DADOS_IR_*: the rows of
// one company (and employee) and range of payment references, every value bound.
class TConsultaFichaIR_Sql {
public:
    // Which rows: all of them (the grid), those of the ordinary payments (the totals) or those of
    // the 13th salary (the 13th totals).
    enum TModo { Grade = 0, Totais = 1, Totais13 = 2 };

    // One row per employee, payment reference, kind and demonstrative, with the grid's columns;
    // `colaborador` 0: every employee of the company.
    static SqlCommand GetSQLFichaIR(int empresa, int colaborador, int refInicial, int refFinal, TModo modo);
    // The same rows summed into one per company.
    static SqlCommand GetSQLEmpresa(int empresa, int refInicial, int refFinal, TModo modo);

    // The rows of every kind, each procedure's rows once ("select * from" the seven, "union all").
    static std::string Todas(int empresa, int colaborador, int refInicial, int refFinal, DbParams& params);
    // A call "PROCEDURE(?, ?, ?, ?)" with its four arguments (employee 0: null).
    static std::string Chamada(const char* procedimento, int empresa, int colaborador, int refInicial, int refFinal,
                               DbParams& params);
    // The value columns under the grid's names, summed by the kind rules (per BDTIPO of the group):
    // dependants summed or the greatest, the study grant in the cost allowance, RRA months, the
    // simplified discount; `modo` Totais13 takes the greatest dependants and no RRA months.
    static std::string Valores(TModo modo, bool maiorMesesRRA = false);
    // " in (c1, c2...)" of a kind's codes, with its RRA flag when it has one.
    static std::string CondicaoTipo(const TTipoCalculoFichaIR& tipo);
    // The statement of no row with the grid's columns.
    static std::string Vazia();
};

}  // namespace pm
