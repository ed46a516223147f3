#pragma once
#include "platform/vekcontrols/TSelecaoCodigos.h"
#include "reports/TConsultaReciboFolha.h"

namespace pm {

// The stored vacations paid in a competence as the mirror reads a payroll: one row per stored verba
// of each vacation, under the pay slip's column names, a vacation being one block of the employee
// ("Chave_Recibo" its acquisition start and code, as one employee may take two in a month).
class TConsultaEspelhoFerias {
public:
    // The vacations of one company (0: any) and of the employees selected (none: all).
    static void Percorre(Transaction& leitura, int competencia, int empresa, const TSelecaoCodigos& colaboradores,
                         const TConsultaReciboFolha::Visitante& visitante);
};

}  // namespace pm
