#pragma once
#include "platform/core/TDateTime_VEK.h"
#include "platform/dao/TDAOFactory.h"
#include "platform/staff/employees/TSituacaoFuncionario.h"

namespace pm {

// What an intermittent-slip run asks for. The selections are conditions with their bound codes
// over the columns the slip statement names: companies over "BDCODEMP", employees over
// "BDCODCOL", calls over "BDCODCONTTI", cost centres over "CC.BDCODTPCC", unions over
// "COL_VINC.BDCODSINTRAB", classes over "COLCON_VINC.BDCODCLA", functions over "FUNCAO.BDCODTFUC";
// an empty one restricts nothing. The period is empty when one call of one employee is asked for.
struct TFiltrosReciboIntermitente {
    SqlCommand empresas, colaboradores, contratos;
    TDateTime_VEK inicio, fim;
    bool verbasInformativas = true;
    TSituacaoFuncionario situacao = TSituacaoFuncionario::tcTodosFuncionarios;
    SqlCommand centrosCusto, sindicatos, classes, funcoes;
    int emissao = 0;  // 0 grouped, 1 by cost centre, 2 by contracting party
    int ordem = 0;    // 1: by name
    bool imprimirCentroCusto = false;
    bool complementar = false;
    TDateTime_VEK pagamentoInicio, pagamentoFim;  // the complement's payment month
};

}  // namespace pm
