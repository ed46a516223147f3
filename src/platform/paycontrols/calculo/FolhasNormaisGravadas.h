#pragma once
#include "platform/paycontrols/calculo/TEntradaFolhaMes.h"

namespace pm {

class TCatalogoVerbas;
class Transaction;

// What the employee's stored normal payrolls took, as the other payrolls of the same competence
// (INSS) or paid in the same month (IRRF) count it:
// the INSS base of the normal payroll of `competencia` (YYYYMM) and the INSS it and that month's
// vacation withheld;
void SomaInssFolhaNormal(Transaction& leitura, int empresa, int colaborador, int competencia, TOutrasFolhas& outras);
// the taxable income and alimony (by the items' incidences), the INSS deducted and the tax
// withheld of the normal payrolls paid in `mesPagamento` (YYYYMM): a competence is paid in its
// month or in the two after it.
void SomaIrFolhasNormaisPagas(Transaction& leitura, const TCatalogoVerbas& catalogo, int empresa, int colaborador,
                              int mesPagamento, TOutrasFolhas& outras);

}  // namespace pm
