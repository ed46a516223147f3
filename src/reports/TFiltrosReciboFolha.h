#pragma once
#include <optional>
#include <string>
#include <vector>

#include "platform/staff/employees/TSituacaoFuncionario.h"

namespace pm {

// What a pay-slip run asks for: the companies and employees (empty: all), the payroll kind by its
// report code (1 the normal payroll), the competence, the filters (none: no restriction) and the
// printing options that change the rows.
struct TFiltrosReciboFolha {
    std::vector<int> empresas;
    std::vector<int> colaboradores;
    int tipoFolha = 1;
    int competencia = 0;  // YYYYMM
    std::string modelo;   // the model's name as the screen shows it
    int vias = 1;
    bool ordemAlfabetica = false;
    bool verbasFerias = true;
    bool verbasInformativas = true;
    bool funcaoDetalhada = false;
    bool imprimirCentroCusto = false;  // the employee's cost centre of the month's end on the slip
    bool agruparCentroCusto = false;   // the slips in the order of that cost centre
    TSituacaoFuncionario situacao = TSituacaoFuncionario::tcSomenteAtivos;
    std::optional<int> sindicato;
    std::optional<int> classe;
    std::optional<int> funcao;
    std::optional<int> tipoCentroCusto;
};

}  // namespace pm
