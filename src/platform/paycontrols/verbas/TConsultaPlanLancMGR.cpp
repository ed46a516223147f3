/*
 * Builds a single select over the worksheet table its column descriptor names, with joins for the
 * names and conditions for the filters given. The marks are positional, so values must be pushed
 * in the order their marks appear in the final text: entry types, the two competences in force,
 * then the where clause.
 */
#include "platform/paycontrols/verbas/TConsultaPlanLancMGR.h"

#include "platform/paycontrols/verbas/TTiposLancamentos.h"
#include "platform/staff/contract/RowInForce.h"

namespace pm {

// Keeps the address of `colunas`, not a copy, so the descriptor must outlive this manager.
TConsultaPlanLancMGR::TConsultaPlanLancMGR(DbContext& db, TComponent* owner, bool cad, const TColunasPlanilhaLanc& colunas)
    : TDAOFactory(db, owner, cad, colunas.tabela), colunas_(&colunas) {}

void TConsultaPlanLancMGR::SelectConsultaPlanLanc(int codEmp, int codCol, int refInicial, int refFinal) {
    const TColunasPlanilhaLanc& d = *colunas_;
    const std::string tabela = d.tabela, data = d.data;
    DbParams params;
    std::string sql = "select t.*, R.BDNOMEMP, case when t.BDCONTRCOL = 2 then TER.BDNOMTER else CAD.BDNOMCOL end as BDNOMCOL, "
                      "V.BDDESCVER, V.BDTIPOCODVER";
    if (d.tipoFolhaAvulsa) sql += ", TCA.BDDESCTCA";
    std::string descricao;
    // Each type pushes its code before its name, matching "when ? then ?"; a code not in the list
    // falls to the else and is shown as its number.
    for (const TTipoLancamento& tipo : TTiposLancamentos::getListaTipoLancamento()) {
        descricao += " when ? then cast(? as varchar(100))";
        params.push_back(tipo.codigo);
        params.push_back(tipo.nome);
    }
    sql += ", case t.BDCODTIPO" + descricao + " else cast(t.BDCODTIPO as varchar(100)) end as BDDESCRICAO";
    sql += " from " + tabela + " t";
    // The names in force now: the consult lists entries of any month.
    sql += " left join TEMPRESAS_REF R on R.BDCODEMP = t.BDCODEMP and " +
           RowInForce("TEMPRESAS_REF", "R", {"BDCODEMP"}, "BDREFEMP");
    params.push_back(CompetenciaDeBusca(0));
    sql += " left join KPX_EMP_TCOLCON_CAD CAD on CAD.BDCODEMP = t.BDCODEMP and CAD.BDCODCOL = t.BDCODCOL and " +
           RowInForce("KPX_EMP_TCOLCON_CAD", "CAD", {"BDCODEMP", "BDCODCOL"}, "BDREFCOL");
    params.push_back(CompetenciaDeBusca(0));
    sql += " left join TTERCEIROS TER on TER.BDCODTER = t.BDCODCOL";
    sql += " left join KPX_BASE_TVERBAS V on V.BDCODVER = t.BDCODVER";
    if (d.tipoFolhaAvulsa) sql += " left join KPX_BASE_TTIPOCALCAVUL TCA on TCA.BDCODTCA = t.BDCODTCA";

    std::string where;
    auto condicao = [&](const std::string& texto, int valor) {
        where += (where.empty() ? " where " : " and ") + texto;
        params.push_back(valor);
    };
    if (codEmp != 0) condicao("t.BDCODEMP = ?", codEmp);
    if (codCol != 0) condicao("t.BDCODCOL = ?", codCol);
    // A row without a competence and dated 15 March 2024 counts as 2024 * 100 + 3 = 202403.
    const std::string competencia = "coalesce(t." + std::string(d.competencia) + ", extract(year from t." + data +
                                    ") * 100 + extract(month from t." + data + "))";
    if (refInicial != 0) condicao(competencia + " >= ?", refInicial);
    // With 202403 and 0 both bounds become 202403; with only a last competence there is no lower
    // bound.
    if (refFinal != 0 || refInicial != 0) condicao(competencia + " <= ?", refFinal != 0 ? refFinal : refInicial);
    sql += where + " order by t.BDCODEMP, t.BDCODCOL, t." + data + ", t.BDCODVER";
    if (d.tipoFolhaAvulsa) sql += ", t.BDCODTCA";
    CommandText(sql, CommandMode::Open, params);
}

}  // namespace pm
