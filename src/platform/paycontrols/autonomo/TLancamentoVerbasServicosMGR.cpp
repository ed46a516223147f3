/*
 * Reads the further verbas of services and the texts that describe one service. The list opens on
 * the object's own inherited query, while the panel borrows a separate handle from the pool, so
 * filling the panel does not replace the open list. Neither method writes.
 */
#include "platform/paycontrols/autonomo/TLancamentoVerbasServicosMGR.h"

#include "platform/core/TDateTime_VEK.h"
#include "platform/core/Texts.h"
#include "platform/dao/TSQLMGR.h"

namespace pm {

void TLancamentoVerbasServicosMGR::getConsulta(int empresa, int terceiro, int servico) {
    // Each key is bound twice, once for the test that switches its filter off at 0 or below. The
    // inner join leaves out verbas without their service, while the left join keeps those whose
    // code has no row in KPX_BASE_TVERBAS. BDDESCTIPOSERV comes back null from this query.
    CommandText("select V.BDCODEMP, V.BDCODTER, V.BDCODSERV, S.BDDATASERV, S.BDCODTIPOSERV, "
                "cast(null as varchar(150)) as BDDESCTIPOSERV, V.BDCODVER, VB.BDDESCVER, V.BDREFERENCIA, V.BDVALOR, "
                "VB.BDTIPOCODVER from KPX_BASE_TSERVTERC_VERBAS V "
                "join KPX_BASE_TSERVTERC S on (S.BDCODEMP = V.BDCODEMP and S.BDCODTER = V.BDCODTER and S.BDCODSERV = V.BDCODSERV) "
                "left join KPX_BASE_TVERBAS VB on (VB.BDCODVER = V.BDCODVER) "
                "where (? <= 0 or V.BDCODEMP = ?) and (? <= 0 or V.BDCODTER = ?) and (? <= 0 or V.BDCODSERV = ?) "
                "order by V.BDCODEMP, V.BDCODTER, V.BDCODSERV, V.BDCODVER",
                CommandMode::Open, {empresa, empresa, terceiro, terceiro, servico, servico});
}

TLancamentoVerbasServicosMGR::TPainelServico TLancamentoVerbasServicosMGR::CarregaPanel(int empresa, int terceiro,
                                                                                       int servico) const {
    TPainelServico painel;
    TSQLMGRHandle sql = TSQLMGR::getSQLMgr_do_Pool(Db());
    // All three keys must match here, with no value that means all; the left join keeps a service
    // without a centre.
    sql->CommandText("select S.BDDATASERV, S.BDHORASERV, S.BDDATAPAGSERV, S.BDCODTIPOSERV, S.BDCODTPCC, C.BDNOMCTA "
                     "from KPX_BASE_TSERVTERC S left join CENTROS_TPCC C on (C.BDCODCENTRO = S.BDCODCENTRO and "
                     "C.BDCODTPCC = S.BDCODTPCC) where S.BDCODEMP = ? and S.BDCODTER = ? and S.BDCODSERV = ?",
                     CommandMode::Open, {empresa, terceiro, servico});
    if (sql->IsEmpty()) return painel;
    auto texto = [&](const char* c) { return sql->FN(c).IsNull() ? std::string() : std::string(Trim(sql->FN(c).AsString())); };
    painel.data = sql->FN("BDDATASERV").AsDate().GetParseToStr(FmtDate);
    painel.hora = texto("BDHORASERV");
    painel.pagamento = sql->FN("BDDATAPAGSERV").AsDate().GetParseToStr(FmtDate);
    painel.tipo = texto("BDCODTIPOSERV");
    // Without a centre code the text is empty rather than a lone dash; code 3 named Vendas gives
    // "3 - Vendas".
    painel.centro = sql->FN("BDCODTPCC").IsNull() ? std::string() : texto("BDCODTPCC") + " - " + texto("BDNOMCTA");
    return painel;
}

}  // namespace pm
