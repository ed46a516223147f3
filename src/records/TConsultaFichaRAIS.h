#pragma once
#include "platform/dao/TDAOFactory.h"

namespace pm {

// The statements of the RAIS sheets, each with its values bound: the tree over SP_VAL_RAIS_FF (the
// bases of a year with the overtime hours per competence), the check of commissions paid in the
// year, and the plain list of the rows kept in KPXF_EMP_TFICHARAIS. The tree's screen runs them
// in its read, with the user's companies in view.
class TConsultaFichaRAIS {
public:
    // The companies with employees active in the year (`empresa` > 0: that one only).
    static SqlCommand Empresas(int ano, int empresa);
    // The employees of the company active in the year (`colaborador` > 0: that one only), the
    // partners without a contract of employment left out.
    static SqlCommand Colaboradores(int ano, int empresa, int colaborador);
    // The lines of the employee's year; `vazia`: the columns and no row.
    static SqlCommand Linhas(bool vazia, int empresa = 0, int colaborador = 0, int ano = 0);
    // A row when the employee was paid commissions of RAIS verbas in the year (by a payroll, a
    // taker's or a complement's, or kept by hand in a competence without any payroll).
    static SqlCommand Comissoes(int ano, int empresa, int colaborador);
    // The rows kept of the company and employee (0: all), newest first per employee.
    static SqlCommand FichasRAIS(int empresa, int colaborador);
};

}  // namespace pm
