#pragma once
#include "platform/dao/TDAOFactory.h"
#include "records/TFiltroFicha.h"

namespace pm {

// The statements of the FGTS sheet tree over KPXF_SP_FICHAFGTS2 (what every payroll deposited and
// the rows kept by hand, with the JAM and the balance) and the allocations of a month, each with
// its values bound. The screen runs them in its read, with the user's companies in view.
class TConsultaFichaFGTS {
public:
    // The companies the user sees that have employees (of the fixed employee, when company and
    // employee are fixed).
    static SqlCommand Empresas(const TFiltroFicha& filtro);
    // The procedure's columns and no row.
    static SqlCommand Vazia();
    // The company's employees with FGTS lines (of the filter's year when it is on), the partners
    // without a contract of employment left out; `colaborador` 0: all.
    static SqlCommand Colaboradores(const TFiltroFicha& filtro, int empresa, int colaborador);
    // A row when the user sees the company.
    static SqlCommand DireitoEmpresa(int empresa);
    // The company's lines up to the range's end (of the filter's year up to it when it is on).
    static SqlCommand LinhasEmpresa(const TFiltroFicha& filtro, int empresa, int colaborador);
    // The years of the employee's lines in the range, newest first.
    static SqlCommand Anos(const TFiltroFicha& filtro, int empresa, int colaborador);
    // One line per origin of the employee's lines in the range.
    static SqlCommand Origens(const TFiltroFicha& filtro, int empresa, int colaborador);
    // The employee's lines of a year, newest first.
    static SqlCommand LinhasAno(const TFiltroFicha& filtro, int empresa, int colaborador, int ano);
    // The employee's lines of a month.
    static SqlCommand LinhasMes(int empresa, int colaborador, int mes);
    // The allocations of a month: per taker or cost centre of the employee's allocation, named by
    // the taker, else the centre's account, else the company; `ordem` given: that one only.
    static SqlCommand Alocacoes(int empresa, int colaborador, int mes, const DbValue* ordem);
};

}  // namespace pm
