#include "reports/TFontesViasRecibo.h"

#include "platform/dao/TSQLMGR.h"

namespace pm {

std::vector<TFontesViasRecibo::Parcela> TFontesViasRecibo::Parcelas(int empresa, int colaborador, int competencia) {
    TSQLMGR q(db_);
    q.CommandText("select P.BDECONSIGNADO, P.BDCONTRATOPAR, P.BDTOTALPAR, I.BDPARCELAPI "
                  "from KPX_EMP_TPARCELAMENTOS_ITENS I "
                  "join KPX_EMP_TPARCELAMENTOS P on P.BDCODEMP = I.BDCODEMP and P.BDCODCOL = I.BDCODCOL "
                  "and P.BDCODPARC = I.BDCODPARC "
                  "where I.BDCODEMP = ? and I.BDCODCOL = ? and I.BDREFPI = ? order by I.BDCODPARC, I.BDPARCELAPI",
                  CommandMode::Open, {empresa, colaborador, competencia});
    std::vector<Parcela> parcelas;
    for (q.First(); !q.Eof(); q.Next())
        parcelas.push_back({q.FN("BDECONSIGNADO").AsString() == "TRUE", q.FN("BDCONTRATOPAR").AsString(),
                            q.FN("BDPARCELAPI").IsNull() ? 0 : q.FN("BDPARCELAPI").AsInteger(),
                            q.FN("BDTOTALPAR").IsNull() ? 0 : q.FN("BDTOTALPAR").AsInteger()});
    return parcelas;
}

bool TFontesViasRecibo::ConsignadoNaoDescontado(int empresa, int colaborador, int competencia) {
    TSQLMGR q(db_);
    q.CommandText("select count(*) from KPX_EMP_TPARCELAMENTOS_ITENS I "
                  "join KPX_EMP_TPARCELAMENTOS P on P.BDCODEMP = I.BDCODEMP and P.BDCODCOL = I.BDCODCOL "
                  "and P.BDCODPARC = I.BDCODPARC "
                  "where I.BDCODEMP = ? and I.BDCODCOL = ? and I.BDREFPI = ? and P.BDECONSIGNADO = 'TRUE' "
                  "and I.BDVALORDESC < coalesce(I.BDVALORPI, 0)",
                  CommandMode::Open, {empresa, colaborador, competencia});
    return q.FN("COUNT").AsInteger() > 0;
}

TFontesViasRecibo::TabelaInss TFontesViasRecibo::Inss(int empresa, int competencia) {
    TSQLMGR q(db_);
    q.CommandText(
        "select max(FA.BDFAIXAINSS) BDFAIXAINSS, TAB.BDDESCINSS, TAB.BDCODINSS, FA.BDREFINSS "
        "from KPXF_TABELAS_TINSSFAIXAS FA left join KPXF_TABELAS_TINSS TAB on TAB.BDCODINSS = FA.BDCODINSS "
        "where FA.BDCODINSS = coalesce((select first 1 V.BDCODINSS from KPXF_BASE_TEMPVINC V where V.BDCODEMP = ? "
        "and V.BDREFEMP <= ? order by V.BDREFEMP desc), 1) "
        "and FA.BDREFINSS = (select max(X.BDREFINSS) from KPXF_TABELAS_TINSSFAIXAS X where X.BDCODINSS = FA.BDCODINSS "
        "and X.BDREFINSS <= ?) "
        "group by TAB.BDDESCINSS, TAB.BDCODINSS, FA.BDREFINSS",
        CommandMode::Open, {empresa, competencia, competencia});
    TabelaInss t;
    if (q.Eof()) return t;
    t.encontrada = true;
    t.teto = q.FN("BDFAIXAINSS").IsNull() ? Currency() : q.FN("BDFAIXAINSS").AsCurrency();
    t.codigo = q.FN("BDCODINSS").IsNull() ? 0 : q.FN("BDCODINSS").AsInteger();
    t.descricao = q.FN("BDDESCINSS").AsString();
    t.referencia = q.FN("BDREFINSS").AsInteger();
    return t;
}

}  // namespace pm
