/*
 * Produces the queries of a tree over verba sheets: companies, employees, competences, origins and
 * payment dates, then the verbas at the chosen depth. View and column names come from the
 * description given at construction, so the same code serves several sheets. The object only keeps
 * a reference to that description, which must outlive it. The row queries start from
 * DoColaboradorFichaVerba, which opens the where and binds company and employee; each method then
 * appends its conditions and their values in the same order.
 */
#include "records/TConsultaFichaVerba.h"

#include "platform/core/TDateTime_VEK.h"
#include "platform/db/Filter.h"

namespace pm {

namespace {

// " and HE.<ref> between ? and ?" of the range when the filter is on.
std::string PeriodoFichaVerba(const TFiltroFicha& filtro, const std::string& ref, DbParams& params) {
    // The text begins with `and`, so callers add it only after an open where, and before anything
    // else that binds a value.
    if (!filtro.porAno) return {};
    params.push_back(filtro.refInicial);
    params.push_back(filtro.refFinal);
    return " and HE." + ref + " between ? and ?";
}

}  // namespace

// A company without a situation is an active one.
SqlCommand TConsultaFichaVerba::Empresas(int referencia, int empresa) {
    SqlCommand empresas;
    empresas.sql = "select EMPR.BDCODEMP, EMPR.BDNOMEMP from VW_TEMPRESAS_REF EMPR "
                   "join TEMPRESAS EMP on EMP.BDCODEMP = EMPR.BDCODEMP "
                   "join VW_EMPRESAS_USU TEMP_U on TEMP_U.BDCODEMP = EMPR.BDCODEMP "
                   "where coalesce(EMPR.BDSITEMP, 'FALSE') <> 'TRUE'";
    if (referencia > 0) {
        // Reference 202405 splits into 2024 and 5 and is compared as 1 May 2024: a company that
        // ended on 30 April drops out, while one that ended on 1 May, or has no end date, stays.
        empresas.sql += " and (EMP.BDDATAFIMATIVEMP is null or EMP.BDDATAFIMATIVEMP >= ?)";
        empresas.params.push_back(DbValue(TDateTime_VEK::FromYmd(referencia / 100, referencia % 100, 1)));
    }
    Filter umaEmpresa;
    if (empresa > 0) umaEmpresa.Where("BDCODEMP", empresa);
    AcrescentaCondicao(empresas, umaEmpresa, "EMPR");
    empresas.sql += " order by EMPR.BDCODEMP";
    return empresas;
}

SqlCommand TConsultaFichaVerba::Vazia() const {
    // The columns and their order are those of DadosData, so both results fit the same grid.
    return {std::string("select HE.BDCODEMP, HE.BDCODCOL, HE.BDCODVER, V.BDDESCVER, HE.") + FDescricao.colunaQtd +
                " as BDREFV, HE." + FDescricao.colunaValor + " as BDVALV, HE." + FDescricao.colunaTipo + " from " +
                FDescricao.visao + " HE join KPX_BASE_TVERBAS V on V.BDCODVER = HE.BDCODVER where 1 = 0",
            {}};
}

SqlCommand TConsultaFichaVerba::Colaboradores(const TFiltroFicha& filtro, int empresa) const {
    SqlCommand c;
    // Reads `uniao`, where the other sheet queries of this class read `visao`. The text ends in a
    // bare `where`, which holds because the company condition below is always added.
    c.sql = std::string("select HE.BDCODCOL, COL.BDNOMCOL from ") + FDescricao.uniao +
            " HE join VW_KPX_EMP_TCOLCON_CAD COL on COL.BDCODEMP = HE.BDCODEMP and COL.BDCODCOL = HE.BDCODCOL"
            " join VW_EMPRESAS_USU TEMP_U on TEMP_U.BDCODEMP = HE.BDCODEMP where";
    Filter chaves;
    chaves.Where("BDCODEMP", empresa);
    if (filtro.colaborador > 0) chaves.Where("BDCODCOL", filtro.colaborador);
    AcrescentaCondicao(c, chaves, "HE", " ");
    c.sql += PeriodoFichaVerba(filtro, FDescricao.colunaRef, c.params);
    c.sql += " group by HE.BDCODCOL, COL.BDNOMCOL order by HE.BDCODCOL";
    return c;
}

SqlCommand TConsultaFichaVerba::Competencias(const TFiltroFicha& filtro, int empresa, int colaborador) const {
    const std::string ref = FDescricao.colunaRef;
    SqlCommand c{"select distinct HE." + ref + " from " + FDescricao.visao +
                     " HE join VW_EMPRESAS_USU TEMP_U on TEMP_U.BDCODEMP = HE.BDCODEMP where HE.BDCODEMP = ? and HE.BDCODCOL = ?",
                 {empresa, colaborador}};
    // The range's values go after company and employee, following their places in the text.
    // Ordering by the first column avoids repeating the reference's name.
    c.sql += PeriodoFichaVerba(filtro, ref, c.params) + " order by 1 desc";
    return c;
}

SqlCommand TConsultaFichaVerba::Origens(int empresa, int colaborador, int competencia) const {
    const std::string tipo = FDescricao.colunaTipo;
    // Grouping gives each origin once, with its raw code: normal rows of 0 and of 100 come as two
    // entries.
    return {"select HE." + tipo + " from " + FDescricao.visao +
                " HE join VW_EMPRESAS_USU TEMP_U on TEMP_U.BDCODEMP = HE.BDCODEMP where HE.BDCODEMP = ? and HE.BDCODCOL = ? and HE." +
                FDescricao.colunaRef + " = ? group by HE." + tipo + " order by HE." + tipo,
            {empresa, colaborador, competencia}};
}

SqlCommand TConsultaFichaVerba::Datas(int empresa, int colaborador, int competencia, int origem) const {
    const std::string data = FDescricao.colunaData;
    // Rows without a date are left out, as DadosData looks a date up with `=`, which never matches
    // null.
    return {"select distinct HE." + data + " from " + FDescricao.visao +
                " HE join VW_EMPRESAS_USU TEMP_U on TEMP_U.BDCODEMP = HE.BDCODEMP where HE.BDCODEMP = ? and HE.BDCODCOL = ? and HE." +
                FDescricao.colunaRef + " = ? and HE." + FDescricao.colunaTipo + " = ? and HE." + data + " is not null order by 1",
            {empresa, colaborador, competencia, origem}};
}

namespace {

// The sheet's rows with their verbas, of one employee.
SqlCommand DoColaboradorFichaVerba(const TDescricaoArvoreFichaVerba& d, const std::string& colunas, int empresa, int colaborador) {
    // `colunas` is pasted in as it stands and must use the aliases HE for the sheet and V for the
    // verba. The result ends inside the where, so callers can go on with `and`.
    return {"select " + colunas + " from " + d.visao +
                " HE join KPX_BASE_TVERBAS V on V.BDCODVER = HE.BDCODVER "
                "join VW_EMPRESAS_USU TEMP_U on TEMP_U.BDCODEMP = HE.BDCODEMP where HE.BDCODEMP = ? and HE.BDCODCOL = ?",
            {empresa, colaborador}};
}

}  // namespace

SqlCommand TConsultaFichaVerba::DadosColaborador(const TFiltroFicha& filtro, int empresa, int colaborador) const {
    const std::string tipo = FDescricao.colunaTipo;
    // Folds the origins into three groups under the type column's own name: the result holds 0, 2
    // or 9999, not the stored code. A verba with quantities 10 of type 0, 5 of type 101 and 3 of
    // type 200 gives two rows, 15 in group 0 and 3 in group 2.
    const std::string grupo = "case when HE." + tipo + " in (0, 1, 100, 101) then 0 when HE." + tipo + " = 200 then 2 else 9999 end";
    SqlCommand c = DoColaboradorFichaVerba(FDescricao,
                                           "HE.BDCODEMP, HE.BDCODCOL, HE.BDCODVER, " + grupo + " as " + tipo + ", V.BDDESCVER, sum(HE." +
                                               FDescricao.colunaQtd + ") as BDREFV, sum(HE." + FDescricao.colunaValor + ") as BDVALV",
                                           empresa, colaborador);
    c.sql += PeriodoFichaVerba(filtro, FDescricao.colunaRef, c.params);
    // Groups by the same expression that is selected; grouping by the stored type would split
    // group 0 into its separate codes again.
    c.sql += " group by HE.BDCODEMP, HE.BDCODCOL, HE.BDCODVER, " + grupo + ", V.BDDESCVER order by 1, 2, 3, 4";
    return c;
}

SqlCommand TConsultaFichaVerba::DadosData(int empresa, int colaborador, int competencia, const DbValue& data, int origem) const {
    const std::string tipo = FDescricao.colunaTipo;
    SqlCommand c = DoColaboradorFichaVerba(FDescricao,
                                           std::string("HE.BDCODEMP, HE.BDCODCOL, HE.BDCODVER, V.BDDESCVER, HE.") + FDescricao.colunaQtd +
                                               " as BDREFV, HE." + FDescricao.colunaValor + " as BDVALV, HE." + tipo,
                                           empresa, colaborador);
    c.sql += std::string(" and HE.") + FDescricao.colunaRef + " = ? and HE." + FDescricao.colunaData + " = ?";
    c.params.push_back(competencia);
    c.params.push_back(data);
    // Either complementary code brings the rows of both, and any other origin is read as the loose
    // payroll, so this is meant for those two kinds only. Rows are not summed here.
    c.sql += Complementar(origem) ? " and HE." + tipo + " in (1, 101)" : " and HE." + tipo + " = 200";
    c.sql += " order by HE.BDCODVER";
    return c;
}

SqlCommand TConsultaFichaVerba::DadosCompetencia(int empresa, int colaborador, int competencia, const int* origem,
                                                 bool somaOrigens) const {
    const std::string ref = FDescricao.colunaRef, tipo = FDescricao.colunaTipo;
    // When summing over origins the type can't stay a grouping column, so the highest one stands
    // for all: a verba with rows of types 0 and 200 comes as one row marked 200. Otherwise it
    // gives one row per type.
    SqlCommand c = DoColaboradorFichaVerba(FDescricao,
                                           "HE.BDCODEMP, HE.BDCODCOL, HE." + ref + ", HE.BDCODVER, V.BDDESCVER, sum(HE." +
                                               FDescricao.colunaQtd + ") as BDREFV, sum(HE." + FDescricao.colunaValor +
                                               ") as BDVALV, " + (somaOrigens ? "max(HE." + tipo + ") as " + tipo : "HE." + tipo),
                                           empresa, colaborador);
    c.sql += " and HE." + ref + " = ?";
    c.params.push_back(competencia);
    // A null pointer means every origin; it is not the same as pointing to 0, which asks for the
    // normal payrolls.
    if (origem != nullptr) {
        if (*origem == kAvulsa) c.sql += " and HE." + tipo + " = 200";
        else if (Complementar(*origem)) c.sql += " and HE." + tipo + " in (1, 101)";
        else if (*origem == kManual) c.sql += " and HE." + tipo + " = 9999";
        else c.sql += " and HE." + tipo + " in (0, 100)";
    }
    // The type joins the grouping exactly when it is selected without max; the two choices on
    // `somaOrigens` have to change together or the SQL becomes invalid.
    c.sql += " group by HE.BDCODEMP, HE.BDCODCOL, HE." + ref + ", HE.BDCODVER, V.BDDESCVER" +
             (somaOrigens ? std::string() : ", HE." + tipo) + " order by 1, 2, 3, 4";
    return c;
}

}  // namespace pm
