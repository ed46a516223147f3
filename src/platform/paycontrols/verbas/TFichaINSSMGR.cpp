/*
 * Opens the manager's own dataset with the INSS consults and returns whether any row came. Both
 * complement consults only fill a TPagamentosDaCompetencia and hand it to Pagamentos, which runs
 * the SQL and parameters SqlPagamentosINSS builds from it.
 */
#include "platform/paycontrols/verbas/TFichaINSSMGR.h"

namespace pm {

bool TFichaINSSMGR::SelectCalculosFolhaComplementar(int codEmp, int codCol, int refIni, int refFim, int pagamento) {
    return Pagamentos({codEmp, codCol, refIni, refFim, pagamento, 0, false});
}

// The competence serves as both ends of the range: 202604 reads from 202604 to 202604. The
// contract and the final true set it apart from the range consult, which passes 0 and false.
bool TFichaINSSMGR::SelectCalculosFolhaComplementarInt(int codEmp, int codCol, int contrato, int competencia, int pagamento) {
    return Pagamentos({codEmp, codCol, competencia, competencia, pagamento, contrato, true});
}

bool TFichaINSSMGR::SelectConsulta(int codEmp, int codCol) {
    CommandText("select F.BDCODEMP, E.BDNOMEMP, F.BDCODCOL, C.BDNOMCOL, F.BDREF_FINSS, F.BDBINSSN_FINSS, F.BDINSSN_FINSS, "
                "F.BDBINSSFER_FINSS, F.BDINSSFER_FINSS, F.BDBINSS13_FINSS, F.BDINSS13_FINSS, F.BDBINSSC13_FINSS, "
                "F.BDINSSC13_FINSS from KPXF_EMP_TFICHAINSS F "
                "left join VW_TEMPRESAS_REF E on E.BDCODEMP = F.BDCODEMP "
                "left join VW_KPX_EMP_TCOLCON_CAD C on C.BDCODEMP = F.BDCODEMP and C.BDCODCOL = F.BDCODCOL "
                "where F.BDCODEMP = ? and F.BDCODCOL = ? order by F.BDREF_FINSS desc",
                CommandMode::Open, {codEmp, codCol});
    return !IsEmpty();
}

bool TFichaINSSMGR::Pagamentos(const TPagamentosDaCompetencia& p) {
    const TSqlPagamentos s = SqlPagamentosINSS(p);
    CommandText(s.sql, CommandMode::Open, s.params);
    return !IsEmpty();
}

}  // namespace pm
