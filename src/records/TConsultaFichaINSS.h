#pragma once
#include "platform/dao/TDAOFactory.h"
#include "records/TFiltroFicha.h"

namespace pm {

// The statements of the INSS sheet tree over KPXF_SP_FICHAINSS (the bases and contributions of
// every payroll and the rows kept by hand), each with its values bound. The screen runs them in
// its read, with the user's companies in view.
class TConsultaFichaINSS {
public:
    // The procedure's columns and no row.
    static SqlCommand Vazia();
    // The company's lines summed, per company or, with `colaborador`, per employee (with the last
    // reference), over the first reference's year when the filter's year is on.
    static SqlCommand Totais(const TFiltroFicha& filtro, int empresa, int colaborador);
    // The company's employees (of the fixed one alone when set), the partners without a contract
    // of employment left out.
    static SqlCommand Colaboradores(const TFiltroFicha& filtro, int empresa);
    // The years of the employee's lines, newest first.
    static SqlCommand Anos(int empresa, int colaborador);
    // The employee's lines of a year.
    static SqlCommand LinhasAno(int empresa, int colaborador, int ano);
};

}  // namespace pm
