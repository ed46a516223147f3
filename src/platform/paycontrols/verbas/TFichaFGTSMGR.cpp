#include "platform/paycontrols/verbas/TFichaFGTSMGR.h"

namespace pm {

bool TFichaFGTSMGR::SelectCalculosFolhaComplementar(int codEmp, int codCol, int refIni, int refFim, int pagamento) {
    return Pagamentos({codEmp, codCol, refIni, refFim, pagamento, 0, false});
}

bool TFichaFGTSMGR::SelectCalculosFolhaComplementarInt(int codEmp, int codCol, int contrato, int competencia, int pagamento) {
    return Pagamentos({codEmp, codCol, competencia, competencia, pagamento, contrato, true});
}

bool TFichaFGTSMGR::Pagamentos(const TPagamentosDaCompetencia& p) {
    const TSqlPagamentos s = SqlPagamentosFGTS(p);
    CommandText(s.sql, CommandMode::Open, s.params);
    return !IsEmpty();
}

}  // namespace pm
