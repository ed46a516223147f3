#pragma once
#include <string>

#include "platform/core/TDateTime_VEK.h"
#include "platform/staff/employees/TSituacaoFuncionario.h"
#include "platform/vekcontrols/TSelecaoCodigos.h"

namespace pm {

// What a pay-slip run asks for: the employees (none: all), the payroll kind by its report code
// (1 the normal payroll), the competence or the period, the filters (none selected: no
// restriction, several codes and ranges allowed) and the printing options that change the rows.
struct TFiltrosReciboFolha {
    TSelecaoCodigos colaboradores;
    int tipoFolha = 1;
    int competencia = 0;  // YYYYMM
    // The period of the salary advance and of the loose payroll ("Data inicial:" / "Data final:").
    TDateTime_VEK dataInicial, dataFinal;
    // The complementary payrolls' payment: a competence YYYYMM, a day YYYYMMDD, 0 for any.
    int pagamento = 0;
    TSelecaoCodigos tiposAvulsa;  // the loose payroll's types ("Tipo folha avulsa:")
    std::string modelo;  // the model's name as the screen shows it
    int vias = 1;
    bool ordemAlfabetica = false;
    bool verbasFerias = true;
    bool verbasFeriasHabilitada = true;  // the box means something for the kind and model chosen
    bool verbasInformativas = true;
    bool funcaoDetalhada = false;
    bool imprimirCentroCusto = false;  // the employee's cost centre of the month's end on the slip
    bool agruparCentroCusto = false;   // the slips in the order of that cost centre
    TSituacaoFuncionario situacao = TSituacaoFuncionario::tcSomenteAtivos;
    TSelecaoCodigos sindicato;
    TSelecaoCodigos classe;
    TSelecaoCodigos funcao;
    TSelecaoCodigos tipoCentroCusto;
};

}  // namespace pm
