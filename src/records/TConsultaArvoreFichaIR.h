#pragma once
#include "platform/dao/TDAOFactory.h"

namespace pm {

struct TTipoCalculoFichaIR;

// The statements of the levels of the income-tax record tree (company, employee, payment
// reference, kind, payment date or loose payroll type, competence) over the procedures
// SP_KPXF_DADOS_IR_*, each with its values bound: the children of a node, and the grid's and the
// two totals strips' statements of a node. The screen runs them in its read, with the user's
// companies in view.
class TConsultaArvoreFichaIR {
public:
    // The statements of the grid, of the totals and of the 13th totals (empty: that strip shows
    // nothing).
    struct Conjunto {
        SqlCommand grade, totais, totais13;
    };
    // The rows of one kind of one employee's payment reference.
    struct Ramo {
        int empresa, colaborador, referencia;
        const TTipoCalculoFichaIR& tipo;
    };

    // The company's employees with IR rows to show in the range (the fixed one alone when set):
    // not terminated before it, or with a complementary payroll or a typed complementary row in it.
    static SqlCommand Colaboradores(int empresa, int colaborador, int refInicial, int refFinal);
    // The employee's payment references of the range, newest first.
    static SqlCommand Referencias(int empresa, int colaborador, int refInicial, int refFinal);
    // The kinds (and RRA flags) of the employee's payment reference.
    static SqlCommand Tipos(int empresa, int colaborador, int referencia);
    // The types of the loose payrolls of a kind's rows.
    static SqlCommand TiposAvulsa(const Ramo& r);
    // The payment dates of a kind's rows (of one loose payroll type when `tipoAvulsa` is given).
    static SqlCommand Datas(const Ramo& r, const DbValue* tipoAvulsa);
    // The competences (and agreements) of a kind's rows of a payment date.
    static SqlCommand Competencias(const Ramo& r, const DbValue& data);

    // A company's rows of the range summed.
    static Conjunto DaEmpresa(int empresa, int refInicial, int refFinal);
    // An employee's rows of the references `de` to `ate`, newest first.
    static Conjunto DoColaborador(int empresa, int colaborador, int de, int ate);
    // A kind's rows.
    static Conjunto DoTipo(const Ramo& r);
    // A kind's rows of a payment date (of the loose payroll type, for those).
    static Conjunto DaData(const Ramo& r, const DbValue& data);
    // The competence's rows of a payment date (of a loose payroll type, for those): the RRA's
    // totals every competence of the payment date (and of the agreement, for the calculated ones).
    static Conjunto DaCompetencia(const Ramo& r, const DbValue& data, const DbValue& tipoAvulsa, const DbValue& competencia,
                                  const DbValue& acordo);
};

}  // namespace pm
