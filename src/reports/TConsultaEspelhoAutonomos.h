#pragma once
#include "platform/vekcontrols/TSelecaoCodigos.h"
#include "reports/TConsultaReciboFolha.h"

namespace pm {

// The self-employed contributors' services of a competence (of INSS) as the mirror reads a payroll:
// one row per stored verba of each service, under the pay slip's column names, a service being one
// payroll block of the contributor ("Colaborador" 2; "Chave_Recibo" "AUT" and the service code).
class TConsultaEspelhoAutonomos {
public:
    static constexpr int kColaborador = 2;  // the kind of person of these rows ("Colaborador" 1 is an employee)

    // The services of one company (0: any) and of the contributors selected (none: all).
    static void Percorre(Transaction& leitura, int competencia, int empresa, const TSelecaoCodigos& autonomos,
                         const TConsultaReciboFolha::Visitante& visitante);
};

}  // namespace pm
