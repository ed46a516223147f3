/*
 * Builds the text and bound values of the FGTS queries; running them is left to the caller.
 * Statements over KPXF_SP_FICHAFGTS2 take its call from ProcedimentoFichaFGTS under the alias
 * EMPF, and those limited to a range go on with PeriodoFichaFGTS. Placeholders are positional, so
 * values must be pushed in the order in which their question marks stand in the finished text.
 * References are integers of year * 100 + month: 202403 is March 2024. Nothing is kept between
 * calls.
 */
#include "records/TConsultaFichaFGTS.h"

#include "platform/db/Filter.h"

namespace pm {

namespace {

// Limits the lines to the companies in the user's view. It starts with a space because it is glued
// to the procedure call, and it needs that call to carry the alias EMPF.
constexpr const char* kUsuarioFichaFGTS = " join VW_EMPRESAS_USU TEMP_U on TEMP_U.BDCODEMP = EMPF.BDCODEMP";
// The columns Origens adds up under their own names. The balance is not among them because it
// takes a maximum there.
constexpr const char* kValoresFichaFGTS[] = {"BDBFGTS",      "BDFGTS",        "BDBFGTSFC",    "BDFGTSFC",     "BDBASEFGTSA13",
                                         "BDFGTSA13",    "BDBASEFGTS13",  "BDFGTS13",     "BDBASEFGTSC13", "BDFGTSC13",
                                         "BDSOMAFGTS"};

// The procedure of one company and one employee (null: all) up to a competence.
std::string ProcedimentoFichaFGTS(SqlCommand& c, int empresa, int colaborador, int ate) {
    // These three pushes match the three question marks returned below, so the call must come
    // before the values of any later where are pushed. Only params is touched, which lets callers
    // use the result while assigning c.sql.
    c.params.push_back(empresa);
    c.params.push_back(colaborador > 0 ? DbValue(colaborador) : DbValue());
    c.params.push_back(ate);
    return "KPXF_SP_FICHAFGTS2(?, ?, ?) EMPF";
}

// " where EMPF.BDREF between ? and ?" over the range, as the user sees it.
void PeriodoFichaFGTS(SqlCommand& c, int de, int ate) {
    // Both ends of the range are included. The where is already written here, so callers may add
    // only what can follow it, such as a group by or an order by.
    c.sql += std::string(kUsuarioFichaFGTS) + " where EMPF.BDREF between ? and ?";
    c.params.push_back(de);
    c.params.push_back(ate);
}

}  // namespace

SqlCommand TConsultaFichaFGTS::Empresas(const TFiltroFicha& filtro) {
    SqlCommand empresas;
    empresas.sql = "select EMPR.BDCODEMP, EMPR.BDNOMEMP from VW_TEMPRESAS_REF EMPR "
                   "join VW_EMPRESAS_USU TEMP_U on TEMP_U.BDCODEMP = EMPR.BDCODEMP "
                   "where exists (select 1 from KPX_EMP_TCOLCON C where C.BDCODEMP = EMPR.BDCODEMP";
    Filter colaborador;
    // The employee counts only together with a company, since the code identifies an employee only
    // within one; alone it would match other companies' employees.
    if (filtro.empresa > 0 && filtro.colaborador > 0) colaborador.Where("BDCODCOL", filtro.colaborador);
    // The exists is still open here, so this condition falls inside it and the parenthesis comes
    // after. The employee goes before the company because its placeholder stands first in the
    // text.
    AcrescentaCondicao(empresas, colaborador, "C");
    empresas.sql += ")";
    Filter empresa;
    if (filtro.empresa > 0) empresa.Where("BDCODEMP", filtro.empresa);
    AcrescentaCondicao(empresas, empresa, "EMPR");
    empresas.sql += " order by EMPR.BDCODEMP";
    return empresas;
}

SqlCommand TConsultaFichaFGTS::Vazia() { return {"select EMPF.* from KPXF_SP_FICHAFGTS2(null, null, null) EMPF", {}}; }

SqlCommand TConsultaFichaFGTS::Colaboradores(const TFiltroFicha& filtro, int empresa, int colaborador) {
    SqlCommand c;
    c.sql = "select TEMP.BDCODCOL, TEMP.BDNOMCOL from VW_KPX_EMP_TCOLCON_CAD TEMP "
            "join VW_EMPRESAS_USU TEMP_U on TEMP_U.BDCODEMP = TEMP.BDCODEMP "
            "left join VW_KPX_EMP_TCOLCON_VINC V on V.BDCODEMP = TEMP.BDCODEMP and V.BDCODCOL = TEMP.BDCODCOL "
            "left join KPX_BASE_TCLASSE CLASS on CLASS.BDCODCLA = V.BDCODCLA "
            "where TEMP.BDCODEMP = ? and exists (select 1 from VW_UNION_FGTS X where X.BDCODEMP = TEMP.BDCODEMP "
            "and X.BDCODCOL = TEMP.BDCODCOL";
    c.params.push_back(empresa);
    if (filtro.porAno) {
        c.sql += " and X.BDREF between ? and ?";
        // Integer division drops the month, so a refFinal of 202407 gives 202401 to 202412: the
        // whole year of the range's end, whatever its start.
        c.params.push_back(filtro.refFinal / 100 * 100 + 1);
        c.params.push_back(filtro.refFinal / 100 * 100 + 12);
    }
    // Closes the exists first. The coalesces matter because the left joins can give nulls: without
    // them the negated condition could become null, and an employee without a class would vanish
    // from the list.
    c.sql += ") and not (coalesce(TEMP.BDCONTRCOL, 0) = 1 and coalesce(CLASS.BDGRUPOCLA, 0) = 12)";
    Filter umColaborador;
    if (colaborador > 0) umColaborador.Where("BDCODCOL", colaborador);
    AcrescentaCondicao(c, umColaborador, "TEMP");
    c.sql += " order by TEMP.BDCODEMP, TEMP.BDCODCOL";
    return c;
}

SqlCommand TConsultaFichaFGTS::DireitoEmpresa(int empresa) {
    return {"select 1 from VW_EMPRESAS_USU TEMP_U where TEMP_U.BDCODEMP = ?", {empresa}};
}

// The company's right is checked once (DireitoEmpresa) instead of a join on every line; the
// procedure gives its lines by employee, competence and kind, so a company's many lines need no
// sort here.
SqlCommand TConsultaFichaFGTS::LinhasEmpresa(const TFiltroFicha& filtro, int empresa, int colaborador) {
    SqlCommand grade;
    grade.sql = "select EMPF.* from " + ProcedimentoFichaFGTS(grade, empresa, colaborador, filtro.refFinal);
    if (filtro.porAno) {
        // Unlike Colaboradores, the year stops at the range's end: 202407 gives 202401 to 202407.
        // With the year off, the procedure's own limit is the only one and refInicial plays no
        // part.
        grade.sql += " where EMPF.BDREF between ? and ?";
        grade.params.push_back(filtro.refFinal / 100 * 100 + 1);
        grade.params.push_back(filtro.refFinal);
    }
    return grade;
}

SqlCommand TConsultaFichaFGTS::Anos(const TFiltroFicha& filtro, int empresa, int colaborador) {
    SqlCommand anos;
    // Dividing by 100 turns 202312 into 2023, the form LinhasAno takes back as `ano`.
    anos.sql = "select distinct cast(EMPF.BDREF / 100 as integer) from " +
               ProcedimentoFichaFGTS(anos, empresa, colaborador, filtro.refFinal);
    PeriodoFichaFGTS(anos, filtro.refInicial, filtro.refFinal);
    anos.sql += " order by 1 desc";
    return anos;
}

SqlCommand TConsultaFichaFGTS::Origens(const TFiltroFicha& filtro, int empresa, int colaborador) {
    SqlCommand grade;
    std::string somas;
    // Each piece ends in a comma and a space, as in "sum(EMPF.BDFGTS) as BDFGTS, ", so a further
    // column must follow the list.
    for (const char* v : kValoresFichaFGTS) somas += std::string("sum(EMPF.") + v + ") as " + v + ", ";
    // the balance is the last one reached, not a sum of balances
    grade.sql = "select EMPF.BDTIPO, " + somas + "sum(EMPF.BDVALORJAM) as BDVALORJAM, max(EMPF.BDSALDOFGTS) as BDSALDOFGTS, "
                "sum(EMPF.BDVALORINDCOMP) as BDVALORINDCOMP from " + ProcedimentoFichaFGTS(grade, empresa, colaborador, filtro.refFinal);
    PeriodoFichaFGTS(grade, filtro.refInicial, filtro.refFinal);
    grade.sql += " group by EMPF.BDTIPO order by EMPF.BDTIPO";
    return grade;
}

SqlCommand TConsultaFichaFGTS::LinhasAno(const TFiltroFicha& filtro, int empresa, int colaborador, int ano) {
    SqlCommand c;
    c.sql = "select EMPF.* from " + ProcedimentoFichaFGTS(c, empresa, colaborador, filtro.refFinal);
    // For 2024 this asks for 202401 to 202412, while the procedure still ends the lines at
    // refFinal.
    PeriodoFichaFGTS(c, ano * 100 + 1, ano * 100 + 12);
    c.sql += " order by EMPF.BDREF desc, EMPF.BDTIPO";
    return c;
}

SqlCommand TConsultaFichaFGTS::LinhasMes(int empresa, int colaborador, int mes) {
    SqlCommand c;
    // The month is bound twice: as the procedure's last competence, then in the where, which drops
    // the earlier months.
    c.sql = "select EMPF.* from " + ProcedimentoFichaFGTS(c, empresa, colaborador, mes) + kUsuarioFichaFGTS +
            " where EMPF.BDREF = ? order by EMPF.BDTIPO";
    c.params.push_back(mes);
    return c;
}

SqlCommand TConsultaFichaFGTS::Alocacoes(int empresa, int colaborador, int mes, const DbValue* ordem) {
    SqlCommand c;
    // The columns take the sheet's names: BDORDEM is really the allocation's BDCODTPCC, and
    // BDVALORINDCOMP is a fixed zero. The left joins keep an allocation that has neither taker nor
    // centre.
    c.sql = "select cast(0 as numeric(18,4)) as BDVALORINDCOMP, TEMP.BDREF, Y.BDCODTPCC as BDORDEM, "
            "coalesce(Z.BDNOMETOM, W.BDNOMCTA, K.BDNOMEMP) as BDNOMETOM, TEMP.BDBFGTS, TEMP.BDFGTSFN as BDFGTS, "
            "TEMP.BDBFGTSFC, TEMP.BDFGTSFC, TEMP.BDBASEFGTS13, TEMP.BDFGTS13, TEMP.BDBASEFGTSA13, TEMP.BDFGTSA13, "
            "TEMP.BDBASEFGTSC13, TEMP.BDFGTSC13, "
            "TEMP.BDFGTSFN + TEMP.BDFGTSFC + TEMP.BDFGTS13 + TEMP.BDFGTSA13 + TEMP.BDFGTSC13 as BDSOMAFGTS "
            "from VW_FGTS_FOLHA_TOMADOR_AGR TEMP "
            "join VW_EMPRESAS_USU TEMP_U on TEMP_U.BDCODEMP = TEMP.BDCODEMP "
            "join VW_KPXF_EMP_TPREPFN Y on Y.BDCODEMP = TEMP.BDCODEMP and Y.BDCODCOL = TEMP.BDCODCOL and Y.BDORDEM = TEMP.BDORDEM "
            "left join CENTROS_TPCC W on W.BDCODCENTRO = Y.BDCODCENTRO and W.BDCODTPCC = Y.BDCODTPCC "
            "left join KPX_BASE_TCUSTOM Z on Z.BDCODCENTRO = Y.BDCODCENTRO and Z.BDCODTPCC = Y.BDCODTPCC "
            "left join VW_TEMPRESAS_REF K on K.BDCODEMP = TEMP.BDCODEMP "
            "where TEMP.BDCODEMP = ? and TEMP.BDCODCOL = ? and TEMP.BDREF = ?";
    c.params = {empresa, colaborador, mes};
    // a null allocation is the one without a centre ("is null")
    Filter umaOrdem;
    // A null pointer asks for all allocations, which differs from a pointer to a null value. The
    // match is on BDCODTPCC, the value given out as BDORDEM.
    if (ordem != nullptr) umaOrdem.Where("BDCODTPCC", *ordem);
    AcrescentaCondicao(c, umaOrdem, "Y");
    c.sql += " order by TEMP.BDREF desc, Y.BDCODTPCC";
    return c;
}

}  // namespace pm
