/*
 * Builds the INSS sheet's queries over KPXF_SP_FICHAINSS, whose four arguments are company,
 * employee, first and last reference. Null references are passed when no year limits the lines.
 * The years Anos returns are the ones LinhasAno expands back into January to December. Values are
 * bound by position, in the order of the arguments.
 */
#include "records/TConsultaFichaINSS.h"

#include "platform/db/Filter.h"

namespace pm {

namespace {

constexpr const char* kUsuarioFichaINSS = " join VW_EMPRESAS_USU TEMP_U on TEMP_U.BDCODEMP = X.BDCODEMP";
constexpr const char* kSomasFichaINSS =
    "sum(X.BDBINSS) as BDBINSS, sum(X.BDINSS) as BDINSS, sum(X.BDBASEINSS13) as BDBASEINSS13, sum(X.BDINSS13) as BDINSS13, "
    "sum(X.BDBASEINSSC13) as BDBASEINSSC13, sum(X.BDINSSC13) as BDINSSC13";

}  // namespace

SqlCommand TConsultaFichaINSS::Vazia() {
    return {"select X.* from KPXF_SP_FICHAINSS(null, null, null, null) X order by X.BDCODEMP, X.BDCODCOL", {}};
}

SqlCommand TConsultaFichaINSS::Totais(const TFiltroFicha& filtro, int empresa, int colaborador) {
    SqlCommand c;
    // The year comes from the start of the range, not from its end as in the FGTS sheet: 202305
    // gives 2023, bound as 202301 and 202312 when the year is on.
    const int ano = filtro.refInicial / 100;
    c.params = {empresa, colaborador > 0 ? DbValue(colaborador) : DbValue(), filtro.porAno ? DbValue(ano * 100 + 1) : DbValue(),
                filtro.porAno ? DbValue(ano * 100 + 12) : DbValue()};
    // The same keys serve the select and the group by, so the two cannot drift apart. The last
    // reference is an aggregate and stays out of them.
    const std::string chaves = colaborador > 0 ? "X.BDCODEMP, X.BDCODCOL" : "X.BDCODEMP";
    c.sql = "select " + chaves + (colaborador > 0 ? ", max(X.BDREF) as BDREF, " : ", ");
    c.sql.append(kSomasFichaINSS).append(" from KPXF_SP_FICHAINSS(?, ?, ?, ?) X").append(kUsuarioFichaINSS);
    c.sql.append(" group by ").append(chaves);
    return c;
}

SqlCommand TConsultaFichaINSS::Colaboradores(const TFiltroFicha& filtro, int empresa) {
    SqlCommand c;
    // The coalesces keep employees whose left joins found no class, as a null inside the negation
    // would drop them.
    c.sql = "select Y.BDCODCOL, Y.BDNOMCOL from VW_KPX_EMP_TCOLCON_CAD Y "
            "join VW_EMPRESAS_USU TEMP_U on TEMP_U.BDCODEMP = Y.BDCODEMP "
            "left join VW_KPX_EMP_TCOLCON_VINC V on V.BDCODEMP = Y.BDCODEMP and V.BDCODCOL = Y.BDCODCOL "
            "left join KPX_BASE_TCLASSE CLASS on CLASS.BDCODCLA = V.BDCODCLA "
            "where not (coalesce(Y.BDCONTRCOL, 0) = 1 and coalesce(CLASS.BDGRUPOCLA, 0) = 12)";
    Filter condicao;
    condicao.Where("BDCODEMP", empresa);
    if (filtro.colaborador >= 1) condicao.Where("BDCODCOL", filtro.colaborador);
    AcrescentaCondicao(c, condicao, "Y");
    c.sql += " order by Y.BDCODEMP, Y.BDCODCOL";
    return c;
}

SqlCommand TConsultaFichaINSS::Anos(int empresa, int colaborador) {
    return {"select distinct cast(X.BDREF / 100 as integer) from KPXF_SP_FICHAINSS(?, ?, null, null) X" +
                std::string(kUsuarioFichaINSS) + " order by 1 desc",
            {empresa, colaborador}};
}

SqlCommand TConsultaFichaINSS::LinhasAno(int empresa, int colaborador, int ano) {
    // BDTIPO comes last in the order, to give the lines of one month a fixed sequence.
    return {"select X.* from KPXF_SP_FICHAINSS(?, ?, ?, ?) X" + std::string(kUsuarioFichaINSS) +
                " order by X.BDCODEMP, X.BDCODCOL, X.BDREF, X.BDTIPO",
            {empresa, colaborador, ano * 100 + 1, ano * 100 + 12}};
}

}  // namespace pm
