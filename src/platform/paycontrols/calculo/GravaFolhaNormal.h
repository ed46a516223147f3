#pragma once
#include <vector>

#include "platform/core/TDateTime_VEK.h"
#include "platform/paycontrols/calculo/TResultadoFolhaMes.h"

namespace pm {

class Transaction;

// A calculated normal payroll waiting for the commit.
struct TFolhaNormalCalculada {
    int empresa = 0;
    int colaborador = 0;
    int referencia = 0;  // YYYYMM
    TDateTime_VEK dataPagamento;
    TResultadoFolhaMes resultado;
    bool automatica = false;  // stored by the automated payroll run
    bool rescisaoNoMes = false;  // the month holds the employee's termination
};

// Writes the calculations in the caller's transaction into KPXF_EMP_TFOLHANORMAL,
// KPXF_EMP_TVERBAFN and KPXF_EMP_TVERBAFN_DET (one detail line per pay item) and its payments
// into the IR record sheet, replacing a stored calculation of the same company, employee and
// competence. Statements are prepared once
// for the whole batch.
void GravaFolhaNormal(Transaction& transacao, const std::vector<TFolhaNormalCalculada>& calculos);

}  // namespace pm
