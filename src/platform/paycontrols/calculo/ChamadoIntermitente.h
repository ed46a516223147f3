#pragma once
#include "platform/core/TDateTime_VEK.h"
#include "platform/core/TReferencia_VEK.h"

namespace pm {

class TCatalogoVerbas;
class TRHCOLAB_CONTR;
class Transaction;
struct TEntradaFolhaMes;
struct TTabelasFolhaMes;

// Makes `e`, the employee's month as read, the month of his call `codContrato` (KPX_EMP_TINTERMITENTE)
// in `competencia`: the hours of the call (its BDHORASTI, else its days of service there times the
// worker's daily hours; for a worker paid by the day, the days) at his rate, never below the
// minimum wage's hour (the month's minimum over 220 hours) or day (over 30); the call's own entries
// (KPX_BASE_TPLA_TCONTRATO) in place of the month's; no vacation, advance nor termination of the
// month; a worker terminated in `competencia` on a call that served no day of it is paid the call's
// entries only. Returns the date the call is paid on: `pagamento` when given, else the call's BDDATAPAGTI.
// A call that cannot be paid throws an Error that tells why.
TDateTime_VEK PreparaChamadoIntermitente(Transaction& leitura, const TTabelasFolhaMes& tabelas, const TCatalogoVerbas& catalogo,
                                         const TRHCOLAB_CONTR& contrato, const TReferencia_VEK& competencia, int codContrato,
                                         const TDateTime_VEK& pagamento, TEntradaFolhaMes& e);

}  // namespace pm
