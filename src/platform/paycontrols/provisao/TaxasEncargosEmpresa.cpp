#include "platform/paycontrols/provisao/TaxasEncargosEmpresa.h"

#include "platform/db/DbRows.h"
#include "platform/db/Transaction.h"
#include "platform/staff/contract/TRHCOLAB_CONTR.h"

namespace pm {

TTaxasEncargos TaxasEncargosEmpresa(Transaction& t, int empresa, int referencia) {
    TTaxasEncargos taxas;
    taxas.inss = Currency::FromInteger(20);
    const DbRows gps = t.Query(
        "select first 1 coalesce(G.BDALIQRAT, 0), coalesce(G.BDFAP, 1), coalesce(F.BDALIQTERC, 0), "
        "coalesce(G.BDPISFOLHA, 'FALSE') from KPXF_BASE_TEMPGPS G left join KPX_BASE_TFPAS_TERCEIROS F on "
        "F.BDCODFPASTERC = G.BDCODFPASTERC where G.BDCODEMP = ? and G.BDREFEMP <= ? order by G.BDREFEMP desc",
        {empresa, referencia});
    if (gps.rows.empty()) return taxas;
    const DbRow& g = gps.rows.front();
    taxas.rat = g[0].AsCurrency().MultipliedBy(g[1].AsCurrency(), 4, RoundingRule::HalfUp);
    taxas.terceiros = g[2].AsCurrency();
    if (g[3].AsFlag()) taxas.pis = Currency::FromInteger(1);
    return taxas;
}

TTaxasEncargos TaxasDoColaborador(TTaxasEncargos taxas, const TRHCOLAB_CONTR& c, std::optional<int> ocorrencia) {
    taxas.fgts = Currency::FromInteger(c.GetTipoContrato() == TTipoContrato::Aprendiz ? 2 : 8);
    if (ocorrencia) taxas.ratAposentadoria = AliquotaAposentadoriaEspecial(*ocorrencia);
    return taxas;
}

TTaxasEncargos TaxasDoColaborador(Transaction& t, TTaxasEncargos taxas, const TRHCOLAB_CONTR& c, int referencia) {
    const DbRows ocorrencia = t.Query(
        "select first 1 coalesce(BDOCORRENCIACOL, 0) from KPXF_EMP_TCOLCON_FGTSGPS where BDCODEMP = ? and BDCODCOL = ? "
        "and BDREFCOL <= ? order by BDREFCOL desc",
        {c.GetCodEmp(), c.GetCodCol(), referencia});
    return TaxasDoColaborador(taxas, c,
                              ocorrencia.rows.empty() ? std::nullopt : std::optional(ocorrencia.rows.front()[0].AsInt32()));
}

}  // namespace pm
