/*
 * Answers the RAIS bases consults of complementary payrolls: both selects fill a
 * TPagamentosDaCompetencia, for a range or for one competence and call, and Pagamentos runs what
 * SqlPagamentosRais makes of it.
 */
#include "platform/paycontrols/verbas/TFichaRaisMGR.h"

namespace pm {

bool TFichaRaisMGR::Select_CalculoFolhaComplementar(int codEmp, int codCol, int refIni, int refFim, int pagamento) {
    return Pagamentos({codEmp, codCol, refIni, refFim, pagamento, 0, false});
}

bool TFichaRaisMGR::Select_CalculoFolhaComplementarInt(int codEmp, int codCol, int contrato, int competencia, int pagamento) {
    return Pagamentos({codEmp, codCol, competencia, competencia, pagamento, contrato, true});
}

bool TFichaRaisMGR::Pagamentos(const TPagamentosDaCompetencia& p) {
    const TSqlPagamentos s = SqlPagamentosRais(p);
    CommandText(s.sql, CommandMode::Open, s.params);
    return !IsEmpty();
}

}  // namespace pm
