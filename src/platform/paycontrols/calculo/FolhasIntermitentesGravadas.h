#pragma once
#include <vector>

#include "platform/core/Currency.h"
#include "platform/core/TDateTime_VEK.h"
#include "platform/paycontrols/calculo/TEntradaFolhaMes.h"

namespace pm {

class Transaction;

// A stored intermittent payroll (one call of one competence) as the employee's other payrolls count
// it: its INSS in its competence, its IRRF in the month of its payment, the 13th salary apart.
struct TFolhaIntermitenteGravada {
    int contrato = 0;
    int competencia = 0;
    TDateTime_VEK pagamento;
    Currency baseInss, inss, baseInss13, inss13;
    Currency rendimentoIr, pensaoIr, ir, rendimentoIr13, ir13;
};

// The employee's intermittent payrolls of `competencia` (YYYYMM) or paid in `mesPagamento` (YYYYMM).
std::vector<TFolhaIntermitenteGravada> LeFolhasIntermitentesGravadas(Transaction& leitura, int empresa, int colaborador,
                                                                     int competencia, int mesPagamento);

// Adds to `outras` what those payrolls took, but the one of call `contrato` in `competencia` (the
// one being calculated again).
void SomaFolhasIntermitentes(const std::vector<TFolhaIntermitenteGravada>& folhas, int contrato, int competencia,
                             int mesPagamento, TOutrasFolhas& outras);

}  // namespace pm
