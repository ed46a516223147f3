#include "platform/paycontrols/verbas/TFichaINSSMGR.h"

namespace pm {

bool TFichaINSSMGR::SelectCalculosFolhaComplementar(int codEmp, int codCol, int refIni, int refFim, int pagamento) {
    return Pagamentos({codEmp, codCol, refIni, refFim, pagamento, 0, false});
}

bool TFichaINSSMGR::SelectCalculosFolhaComplementarInt(int codEmp, int codCol, int contrato, int competencia, int pagamento) {
    return Pagamentos({codEmp, codCol, competencia, competencia, pagamento, contrato, true});
}

bool TFichaINSSMGR::Pagamentos(const TPagamentosDaCompetencia& p) {
    const TSqlPagamentos s = SqlPagamentosINSS(p);
    CommandText(s.sql, CommandMode::Open, s.params);
    return !IsEmpty();
}

}  // namespace pm
