/*
 * Answers the lookups a pay slip makes beside the stored payroll, each through its own
 * parameterised query. The loan and INSS lookups query the database on every call and keep
 * nothing. The special hourly salaries are instead read in one go by CarregaSalariosHoraEspecial
 * into a map, which SalarioHoraEspecial then searches without a query, so the load has to come
 * first.
 */
#include "reports/TFontesViasRecibo.h"

#include "platform/dao/TSQLMGR.h"
#include "reports/CondicaoEmpresas.h"

namespace pm {

std::vector<TFontesViasRecibo::Parcela> TFontesViasRecibo::Parcelas(int empresa, int colaborador, int competencia,
                                                                    int verba) {
    TSQLMGR q(db_);
    // The competence is matched exactly, so an instalment of another month never appears. Loan
    // code and then instalment number fix the order of the list.
    q.CommandText("select P.BDECONSIGNADO, P.BDCONTRATOPAR, P.BDTOTALPAR, I.BDPARCELAPI "
                  "from KPX_EMP_TPARCELAMENTOS_ITENS I "
                  "join KPX_EMP_TPARCELAMENTOS P on P.BDCODEMP = I.BDCODEMP and P.BDCODCOL = I.BDCODCOL "
                  "and P.BDCODPARC = I.BDCODPARC "
                  "where I.BDCODEMP = ? and I.BDCODCOL = ? and I.BDREFPI = ? and (P.BDCODVER = ? or P.BDCODVER is null) "
                  "order by I.BDCODPARC, I.BDPARCELAPI",
                  CommandMode::Open, {empresa, colaborador, competencia, verba});
    std::vector<Parcela> parcelas;
    // A null instalment number or total becomes 0, so the caller cannot tell a missing value from
    // a stored zero.
    for (q.First(); !q.Eof(); q.Next())
        parcelas.push_back({q.FN("BDECONSIGNADO").AsString() == "TRUE", q.FN("BDCONTRATOPAR").AsString(),
                            q.FN("BDPARCELAPI").IsNull() ? 0 : q.FN("BDPARCELAPI").AsInteger(),
                            q.FN("BDTOTALPAR").IsNull() ? 0 : q.FN("BDTOTALPAR").AsInteger()});
    return parcelas;
}

bool TFontesViasRecibo::ConsignadoNaoDescontado(int empresa, int colaborador, int competencia) {
    TSQLMGR q(db_);
    // An instalment of 300.00 with 250.00 discounted counts, one with 300.00 discounted does not.
    // A null amount due is taken as 0.
    q.CommandText("select count(*) from KPX_EMP_TPARCELAMENTOS_ITENS I "
                  "join KPX_EMP_TPARCELAMENTOS P on P.BDCODEMP = I.BDCODEMP and P.BDCODCOL = I.BDCODCOL "
                  "and P.BDCODPARC = I.BDCODPARC "
                  "where I.BDCODEMP = ? and I.BDCODCOL = ? and I.BDREFPI = ? and P.BDECONSIGNADO = 'TRUE' "
                  "and I.BDVALORDESC < coalesce(I.BDVALORPI, 0)",
                  CommandMode::Open, {empresa, colaborador, competencia});
    return q.FN("COUNT").AsInteger() > 0;
}

void TFontesViasRecibo::CarregaSalariosHoraEspecial(const std::vector<int>& empresas) {
    // Each load replaces the previous one, so companies left out of the new list are no longer
    // found.
    salariosHoraEspecial_.clear();
    DbParams params;
    // The constant condition lets the company filter be appended directly; the same params object
    // then goes to the query.
    const std::string sql = "select S.BDCODEMP, S.BDCODVER, S.BDDESCSHE from KPXF_EMP_TSALHORESP S where 1 = 1" +
                            CondicaoEmpresas("S.BDCODEMP", empresas, params);
    TSQLMGR q(db_);
    q.CommandText(sql, CommandMode::Open, params);
    for (q.First(); !q.Eof(); q.Next())
        salariosHoraEspecial_[{q.FN("BDCODEMP").AsInteger(), q.FN("BDCODVER").AsInteger()}] = q.FN("BDDESCSHE").AsString();
}

std::optional<std::string> TFontesViasRecibo::SalarioHoraEspecial(int empresa, int verba) const {
    // No value means that the pair of company and verba was not loaded, which differs from a
    // stored empty description.
    const auto s = salariosHoraEspecial_.find({empresa, verba});
    if (s == salariosHoraEspecial_.end()) return std::nullopt;
    return s->second;
}

TFontesViasRecibo::TabelaInss TFontesViasRecibo::Inss(int empresa, int competencia) {
    TSQLMGR q(db_);
    // The competence is bound twice: once to pick the company's latest row, once to pick the
    // latest brackets of that table. With brackets stored for 202401 and 202406, competence 202405
    // uses those of 202401. The max over the brackets of that one competence gives the ceiling.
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
    // Without brackets up to the competence the result keeps its defaults, and encontrada stays
    // false.
    if (q.Eof()) return t;
    t.encontrada = true;
    t.teto = q.FN("BDFAIXAINSS").IsNull() ? Currency() : q.FN("BDFAIXAINSS").AsCurrency();
    t.codigo = q.FN("BDCODINSS").IsNull() ? 0 : q.FN("BDCODINSS").AsInteger();
    t.descricao = q.FN("BDDESCINSS").AsString();
    t.referencia = q.FN("BDREFINSS").AsInteger();
    return t;
}

}  // namespace pm
