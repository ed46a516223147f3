#pragma once
#include <string_view>

#include "platform/dao/TDAOFactory.h"

namespace pm {

// Which employees of a month a report takes, by what happened to their contracts in it. A contract
// leaves its company by dismissal or by transfer to another company of the group.
enum class TSituacaoFuncionario {
    tcSomenteAtivos = 0,           // not gone before the month
    tcTodosFuncionarios = 1,
    tcSomenteDemitidos = 2,        // dismissed by the end of the month
    tcSomenteAdmMes = 3,
    tcSomenteDemMes = 4,
    tcAtivosSemDemitidosMes = 5,   // nor dismissed or transferred in the month
    tcAtivosSemDemComTransf = 6,   // nor dismissed in the month; the transferred stay
    tcAtivosSemAfastMesInteiro = 7,
    tcAfastadosMesInteiro = 8,     // on leave from the first to the last day
};

// The condition over the contract of `alias` (its BDCODEMP, BDCODCOL and BDDATAADMCOL) that keeps
// the employees of `situacao` in the competence YYYYMM; empty for every employee.
SqlCommand CondicaoSituacao(TSituacaoFuncionario situacao, std::string_view alias, int competencia);

}  // namespace pm
