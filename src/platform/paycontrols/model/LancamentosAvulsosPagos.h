#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/TDateTime_VEK.h"

namespace pm {

class Transaction;

// A worksheet entry of the loose payroll (KPXF_EMP_TPLANLANC_FA) is paid once. The stored loose
// payroll of its type that paid it writes its own date on it (BDDATAFA); while that payroll is
// stored, every other payroll of the type leaves the entry out, whatever order the payrolls of the
// month are calculated and recalculated in. Deleting the payroll frees its entries.

// An entry a payroll took: its verba and its date (with company, employee and type, its key).
struct TLancamentoAvulsoPago {
    int verba = 0;
    TDateTime_VEK data;
};

// The condition, over the worksheet's alias P, that the entry was not paid by a stored payroll other
// than the one of the date `dataDaFolha`: an SQL expression, "?" to bind the date or a column.
std::string NaoPagoPorOutraFolha(std::string_view dataDaFolha);

// The entries the payroll of the type on `data` paid (`pagos`) carry its date, in the caller's
// transaction; those it had paid before and pays no more are freed (all of them when `pagos` is
// empty: the payroll deleted).
void MarcaLancamentosPagos(Transaction& transacao, int empresa, int colaborador, int tipo, const TDateTime_VEK& data,
                           const std::vector<TLancamentoAvulsoPago>& pagos);

}  // namespace pm
