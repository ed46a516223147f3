/*
 * Opens either the payments behind a complementary payroll or the stored record sheet. The two
 * complementary selections only fill the same request and pass it to Pagamentos, which runs the
 * SQL and parameters SqlPagamentosFGTS returns; SelectConsulta has a query of its own.
 */
#include "platform/paycontrols/verbas/TFichaFGTSMGR.h"

namespace pm {

bool TFichaFGTSMGR::SelectCalculosFolhaComplementar(int codEmp, int codCol, int refIni, int refFim, int pagamento) {
    return Pagamentos({codEmp, codCol, refIni, refFim, pagamento, 0, false});
}

bool TFichaFGTSMGR::SelectCalculosFolhaComplementarInt(int codEmp, int codCol, int contrato, int competencia, int pagamento) {
    // One competence serves as both ends of the range, and the call's contract goes with the flag
    // true; the other selection passes 0 and false.
    return Pagamentos({codEmp, codCol, competencia, competencia, pagamento, contrato, true});
}

// These texts are repeated in the case expression of SelectConsulta, so a new or changed kind must
// be edited in both.
const char* TFichaFGTSMGR::DescricaoTipo(int tipo) {
    switch (tipo) {
        case 1: return "Folha normal";
        case 3: return "Adiantamento 13º salário";
        case 4: return "13º salário";
        case 5: return "Complemento 13º salário";
        case 7: return "Folha complementar";
        default: return "";
    }
}

bool TFichaFGTSMGR::SelectConsulta(int codEmp, int codCol) {
    // The left joins keep a row of the sheet listed when its company or employee name is not
    // found.
    CommandText("select F.BDCODEMP, E.BDNOMEMP, F.BDCODCOL, C.BDNOMCOL, F.BDREF_FFGTS, "
                "case F.BDTIPO_FFGTS when 1 then 'Folha normal' when 3 then 'Adiantamento 13º salário' "
                "when 4 then '13º salário' when 5 then 'Complemento 13º salário' when 7 then 'Folha complementar' "
                "else '' end as BDDESCTIPO_FFGTS, F.BDBFGTS_FFGTS, F.BDFGTS_FFGTS, F.BDTIPO_FFGTS "
                "from KPXF_EMP_TFICHAFGTS F "
                "left join VW_TEMPRESAS_REF E on E.BDCODEMP = F.BDCODEMP "
                "left join VW_KPX_EMP_TCOLCON_CAD C on C.BDCODEMP = F.BDCODEMP and C.BDCODCOL = F.BDCODCOL "
                "where F.BDCODEMP = ? and F.BDCODCOL = ? order by F.BDREF_FFGTS desc, F.BDTIPO_FFGTS",
                CommandMode::Open, {codEmp, codCol});
    return !IsEmpty();
}

bool TFichaFGTSMGR::Pagamentos(const TPagamentosDaCompetencia& p) {
    const TSqlPagamentos s = SqlPagamentosFGTS(p);
    CommandText(s.sql, CommandMode::Open, s.params);
    return !IsEmpty();
}

}  // namespace pm
