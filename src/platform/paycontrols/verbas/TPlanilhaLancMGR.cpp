/*
 * Builds the statements that read and write worksheet entries for whichever table `colunas_`
 * describes. Column names come from that description and go into the text, while values are bound.
 * Its two flags add the loose-payroll type to the key, and the origin and the zero flag to the
 * row. The reading runs at once and leaves its rows open for the getters; the insert and the
 * update are only composed and handed back.
 */
#include "platform/paycontrols/verbas/TPlanilhaLancMGR.h"

namespace pm {

namespace {

// One `?` per company: 3 gives `?, ?, ?`. For 0 the text is empty, so the list needs at least one
// company to form a valid `in (...)`.
std::string MarcadoresPlanilha(size_t n) {
    std::string texto;
    for (size_t i = 0; i < n; ++i) texto += i == 0 ? "?" : ", ?";
    return texto;
}

}  // namespace

void TPlanilhaLancMGR::SelectProcessoPla(const std::vector<int>& empresas, int colaborador, const TDateTime_VEK& data,
                                         int verba, int tipoFolha) {
    const std::string t = colunas_.tabela, d = colunas_.data;
    std::string sql =
        "select P.*, E.BDNOMEMP, C.BDNOMCOL, V.BDDESCVER, V.BDTIPOCODVER, V.BDTIPOREFVER, "
        "coalesce(K.BDREFHOREMP, 'FALSE') as BDREFHOREMP from " + t + " P "
        "join KPX_BASE_TVERBAS V on V.BDCODVER = P.BDCODVER "
        "left join VW_TEMPRESAS_REF E on E.BDCODEMP = P.BDCODEMP "
        "left join VW_COLABORADORES_REF_ATUAL C on C.BDCODEMP = P.BDCODEMP and C.BDCODCOL = P.BDCODCOL "
        "left join KPXF_BASE_TEMPCALC K on K.BDCODEMP = P.BDCODEMP and K.BDREFEMP = "
        "(select max(X.BDREFEMP) from KPXF_BASE_TEMPCALC X where X.BDCODEMP = P.BDCODEMP and X.BDREFEMP <= ?) "
        "where P.BDCODEMP in (" + MarcadoresPlanilha(empresas.size()) + ") and P." + d + " = ? and P.BDCODVER = ?";
    // The month comes first because its mark is in the join, before those of the where: a date in
    // March 2024 binds 202403, then come the companies, the date itself and the verba.
    DbParams params{data.GetAnoMes()};
    for (int empresa : empresas) params.emplace_back(empresa);
    params.emplace_back(data);
    params.emplace_back(verba);
    if (colaborador != 0) {
        sql += " and P.BDCODCOL = ?";
        params.emplace_back(colaborador);
    }
    if (colunas_.tipoFolhaAvulsa) {
        sql += " and P.BDCODTCA = ?";
        params.emplace_back(tipoFolha);
    }
    CommandText(sql + " order by P.BDCODEMP, P.BDCODCOL", CommandMode::Open, params);
}

SqlCommand TPlanilhaLancMGR::ComandoInsertProcessoPla(const TLancamentoPlanilha& l) const {
    std::string colunas = std::string("BDCODEMP, BDCODCOL, BDCODVER, ") + colunas_.data + ", " + colunas_.competencia +
                          ", " + colunas_.referencia + ", " + colunas_.valor + ", BDCODTIPO, BDCONTRCOL";
    std::string valores = "?, ?, ?, ?, ?, ?, ?, ?, (select C.BDCONTRCOL from KPX_EMP_TCOLCON C where C.BDCODEMP = ? and C.BDCODCOL = ?)";
    // Company and employee are bound twice, the second time for the subselect that takes
    // BDCONTRCOL from KPX_EMP_TCOLCON. With no such row there, BDCONTRCOL is written as null.
    DbParams params{l.empresa, l.colaborador, l.verba, l.data, l.data.GetAnoMes(), l.referencia, l.valor,
                    kTipoLancamentoPlanilha, l.empresa, l.colaborador};
    if (colunas_.tipoFolhaAvulsa) {
        colunas += ", BDCODTCA";
        valores += ", ?";
        params.emplace_back(l.tipoFolha);
    }
    if (colunas_.origemEZerar) {
        colunas += ", BDORIGEMLANC, BDZERARVERBA";
        valores += ", ?, ?";
        params.emplace_back(kOrigemPlanilha);
        params.emplace_back(l.zerar ? "TRUE" : "FALSE");
    }
    return {"insert into " + std::string(colunas_.tabela) + " (" + colunas + ") values (" + valores + ")", params};
}

SqlCommand TPlanilhaLancMGR::ComandoUpdateProcessoPla(const TLancamentoPlanilha& l,
                                                      const TDateTime_VEK& dataArmazenada) const {
    std::string sql = "update " + std::string(colunas_.tabela) + " set " + colunas_.data + " = ?, " +
                      colunas_.competencia + " = ?, " + colunas_.referencia + " = ?, " + colunas_.valor + " = ?";
    DbParams params{l.data, l.data.GetAnoMes(), l.referencia, l.valor};
    if (colunas_.origemEZerar) {
        sql += ", BDORIGEMLANC = ?, BDZERARVERBA = ?";
        params.emplace_back(kOrigemPlanilha);
        params.emplace_back(l.zerar ? "TRUE" : "FALSE");
    }
    // The row is found by the date it was stored under, not by `l.data`, which the set part may be
    // changing in the same statement.
    sql += std::string(" where BDCODEMP = ? and BDCODCOL = ? and BDCODVER = ? and ") + colunas_.data + " = ?";
    for (DbValue chave : {DbValue(l.empresa), DbValue(l.colaborador), DbValue(l.verba), DbValue(dataArmazenada)})
        params.push_back(chave);
    if (colunas_.tipoFolhaAvulsa) {
        sql += " and BDCODTCA = ?";
        params.emplace_back(l.tipoFolha);
    }
    return {sql, params};
}

// Only a worksheet with `origemEZerar` has the column; 0 stands for no origin kept, and is neither
// of the origin constants.
int TPlanilhaLancMGR::GetOrigem() const { return colunas_.origemEZerar ? FN("BDORIGEMLANC").AsInteger() : 0; }

bool TPlanilhaLancMGR::GetRefEmHoras() const { return FN("BDREFHOREMP").AsFlag(); }

}  // namespace pm
