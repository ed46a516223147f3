/*
 * Writes the SQL behind the nodes of the income-tax sheet tree, as text plus positional
 * parameters, and runs none of it. One group of methods lists the children of a node: employees,
 * references, kinds, then loose payroll types, dates or competences. The other returns three
 * statements for a chosen node, in the order grid, ordinary totals and 13th totals, where an empty
 * SqlCommand marks one that does not apply. Parameters are matched by position, so each must be
 * pushed in the order its question mark appears in the text.
 */
#include "records/TConsultaArvoreFichaIR.h"

#include <functional>

#include "platform/db/Filter.h"
#include "records/TConsultaFichaIR_Sql.h"
#include "records/TFiltroFicha.h"
#include "records/TTiposCalculoFichaIR.h"

namespace pm {

namespace {

using SqlFichaIR = TConsultaFichaIR_Sql;
using Ramo = TConsultaArvoreFichaIR::Ramo;
using Conjunto = TConsultaArvoreFichaIR::Conjunto;

// The inner join keeps only companies present in the user view. It expects the rows under the
// alias FFIR, which is why Colaboradores, whose alias is FOL, writes its own join.
constexpr const char* kUsuarioArvoreIR = " inner join VW_EMPRESAS_USU TEMP_U on TEMP_U.BDCODEMP = FFIR.BDCODEMP";
// From this payment reference on, a termination is paid in the month of its payroll's IR.
constexpr int kInicioIRRFESocial = 202401;

std::string FonteRamoIR(const Ramo& r, DbParams& params) {
    // The reference is both start and end, so a node reads a single payment reference. The call
    // receives params to fill, so it must come before the conditions that follow the source in the
    // text.
    return SqlFichaIR::Chamada(NomeProcedimentoIR(r.tipo.procedimento), r.empresa, r.colaborador, r.referencia, r.referencia,
                               params);
}

std::string CondicaoDataIR(const DbValue& data, DbParams& params) {
    // In SQL a comparison with null by = matches nothing, so rows without a date need "is null";
    // no parameter is pushed then, as the text has no question mark for it.
    if (data.IsNull()) return " and FFIR.BDDATAPGTO is null";
    params.push_back(data);
    return " and FFIR.BDDATAPGTO = ?";
}

using CondicaoIR = std::function<std::string(DbParams&)>;

// One statement over a kind's rows: `colunas` after the keys, the value columns by `modo`, the
// kind's condition and `condicao`, grouped by the keys, `colunas` and the demonstrative.
SqlCommand DoTipoIR(const Ramo& r, const std::string& colunas, const std::string& agrupa, SqlFichaIR::TModo modo,
                    const CondicaoIR& condicao, bool maiorMesesRRA = false) {
    SqlCommand c;
    // Source and condition are built into locals, in this order, because both may push parameters.
    // Inside one long concatenation C++ would not guarantee which of them ran first.
    const std::string fonte = FonteRamoIR(r, c.params);
    const std::string filtro = condicao ? condicao(c.params) : std::string();
    // colunas may carry aliases, which group by cannot, so agrupa repeats the same expressions
    // without them. Each must be empty or end in a comma and a space. The ordering is by position:
    // the third column is the first of colunas, or the payment reference when colunas is empty.
    c.sql = "select FFIR.BDCODEMP, FFIR.BDCODCOL, " + colunas + "FFIR.BDREFPAG BDREFFIR, FFIR.BDTIPO BDTIPOCALCFIR, " +
            SqlFichaIR::Valores(modo, maiorMesesRRA) + "FFIR.BDDEMDEV from " + fonte + " FFIR" + kUsuarioArvoreIR +
            " where FFIR.BDTIPO" + SqlFichaIR::CondicaoTipo(r.tipo) + filtro + " group by FFIR.BDCODEMP, FFIR.BDCODCOL, " + agrupa +
            "FFIR.BDREFPAG, FFIR.BDTIPO, FFIR.BDVERCALCRRA, FFIR.BDDEMDEV order by 1, 2, 3";
    return c;
}

// The three statements of a kind's node: a 13th salary's rows have no ordinary totals, nor 13th
// totals for the RRA.
Conjunto TresDoTipoIR(const Ramo& r, const std::string& colunas, const std::string& agrupa, const CondicaoIR& condicao) {
    // An ordinary kind gets grid and totals, a 13th salary gets grid and 13th totals, and a 13th
    // salary that is also RRA gets the grid alone.
    const bool decimo = r.tipo.DecimoTerceiro();
    return {DoTipoIR(r, colunas, agrupa, SqlFichaIR::Grade, condicao),
            decimo ? SqlCommand{} : DoTipoIR(r, colunas, agrupa, SqlFichaIR::Totais, condicao),
            decimo && !r.tipo.RRA() ? DoTipoIR(r, colunas, agrupa, SqlFichaIR::Totais13, condicao) : SqlCommand{}};
}

}  // namespace

SqlCommand TConsultaArvoreFichaIR::Colaboradores(int empresa, int colaborador, int refInicial, int refFinal) {
    SqlCommand c;
    // With refInicial 202312 the termination's stored payment reference is used. With 202401 it is
    // the one on the sheet row of kind 100 for the termination's month, and the stored one only
    // when that lookup gives null.
    const std::string pagamentoRescisao =
        refInicial < kInicioIRRFESocial
            ? std::string("X.BDREFPAGRESCISAO")
            : std::string("coalesce((select first 1 F.BDREFIRFIR from KPXF_EMP_TFICHAIRRF F where F.BDCODEMP = X.BDCODEMP "
                          "and F.BDCODCOL = X.BDCODCOL and F.BDREFFIR = X.BDREFRESCISAO and F.BDTIPOCALCFIR = 100), "
                          "X.BDREFPAGRESCISAO)");
    c.sql = "select FOL.BDCODEMP, FOL.BDCODCOL, FOL.BDNOMCOL from VW_KPX_EMP_TCOLCON_CAD FOL "
            "inner join VW_EMPRESAS_USU TEMP_U on TEMP_U.BDCODEMP = FOL.BDCODEMP where";
    Filter chaves;
    chaves.Where("BDCODEMP", empresa);
    // A colaborador of zero or less adds no condition, which lists the whole company.
    if (colaborador > 0) chaves.Where("BDCODCOL", colaborador);
    AcrescentaCondicao(c, chaves, "FOL", " ");
    // Leaves out employees whose termination was paid before the period: with refInicial 202403
    // one paid in 202402 is dropped and one paid in 202403 stays. A null movement type counts as
    // 0. The parenthesis opened here closes after the last "or exists", so the alternatives cannot
    // escape the company and employee filter.
    c.sql += " and (not exists (select 1 from KPX_EMP_TRESCISAO X join KPX_BASE_TPREPRESC PRESC on PRESC.BDCODPRES = X.BDCODPRES "
             "where X.BDCODEMP = FOL.BDCODEMP and X.BDCODCOL = FOL.BDCODCOL and COALESCE(PRESC.BDTIPOMOV, 0) = 0 and " +
             pagamentoRescisao + " < ?)";
    c.params.push_back(refInicial);
    // Brings back a terminated employee who has rows in the period. Each round pushes its own two
    // bounds, keeping them after the termination's parameter and before the pair of the sheet rows
    // below.
    for (const char* tabela : {"KPXF_EMP_TFOLHACOMP", "KPXF_EMP_TFOLTOMCOMP"}) {
        c.sql += std::string(" or exists (select 1 from ") + tabela +
                 " C where C.BDCODEMP = FOL.BDCODEMP and C.BDCODCOL = FOL.BDCODCOL and C.BDREFCOMP between ? and ?)";
        c.params.push_back(refInicial);
        c.params.push_back(refFinal);
    }
    c.sql += " or exists (select 1 from KPXF_EMP_TFICHAIRRF FC where FC.BDCODEMP = FOL.BDCODEMP and FC.BDCODCOL = FOL.BDCODCOL "
             "and FC.BDREFIRFIR between ? and ? and FC.BDTIPOCALCFIR in (9010, 9011, 9012))) order by FOL.BDCODEMP, FOL.BDCODCOL";
    c.params.push_back(refInicial);
    c.params.push_back(refFinal);
    return c;
}

SqlCommand TConsultaArvoreFichaIR::Referencias(int empresa, int colaborador, int refInicial, int refFinal) {
    SqlCommand c;
    const std::string linhas = SqlFichaIR::Todas(empresa, colaborador, refInicial, refFinal, c.params);
    c.sql = "select FFIR.BDREFPAG from (" + linhas + ") FFIR" + kUsuarioArvoreIR +
            " group by FFIR.BDREFPAG order by FFIR.BDREFPAG desc";
    return c;
}

SqlCommand TConsultaArvoreFichaIR::Tipos(int empresa, int colaborador, int referencia) {
    SqlCommand c;
    const std::string linhas = SqlFichaIR::Todas(empresa, colaborador, referencia, referencia, c.params);
    // Grouping by BDVERCALCRRA too means that a kind returns one row for each of its values, not
    // just one row.
    c.sql = "select FFIR.BDTIPO, FFIR.BDVERCALCRRA from (" + linhas + ") FFIR" + kUsuarioArvoreIR +
            " group by FFIR.BDTIPO, FFIR.BDVERCALCRRA order by FFIR.BDTIPO";
    return c;
}

SqlCommand TConsultaArvoreFichaIR::TiposAvulsa(const Ramo& r) {
    SqlCommand c;
    const std::string fonte = FonteRamoIR(r, c.params);
    // The inner join also supplies the description, and drops rows whose type is null or absent
    // from the type table.
    c.sql = "select distinct FFIR.BDCODTCA, TCA.BDDESCTCA from " + fonte +
            " FFIR join KPX_BASE_TTIPOCALCAVUL TCA on (TCA.BDCODTCA = FFIR.BDCODTCA)" + kUsuarioArvoreIR + " where FFIR.BDTIPO" +
            SqlFichaIR::CondicaoTipo(r.tipo) + " order by FFIR.BDCODTCA";
    return c;
}

SqlCommand TConsultaArvoreFichaIR::Datas(const Ramo& r, const DbValue* tipoAvulsa) {
    SqlCommand c;
    const std::string fonte = FonteRamoIR(r, c.params);
    c.sql = "select distinct FFIR.BDDATAPGTO from " + fonte + " FFIR" + kUsuarioArvoreIR + " where FFIR.BDTIPO" +
            SqlFichaIR::CondicaoTipo(r.tipo);
    // A null pointer means dates of any type, which a plain value could not tell apart from a
    // filter.
    if (tipoAvulsa != nullptr) {
        c.sql += " and FFIR.BDCODTCA = ?";
        c.params.push_back(*tipoAvulsa);
    }
    c.sql += " order by FFIR.BDDATAPGTO";
    return c;
}

SqlCommand TConsultaArvoreFichaIR::Competencias(const Ramo& r, const DbValue& data) {
    SqlCommand c;
    const std::string fonte = FonteRamoIR(r, c.params);
    // A competence comes back once per agreement code, so the same BDREF may appear in several
    // rows.
    c.sql = "select distinct FFIR.BDREF, FFIR.BDCODACCONV from " + fonte + " FFIR" + kUsuarioArvoreIR + " where FFIR.BDTIPO" +
            SqlFichaIR::CondicaoTipo(r.tipo) + CondicaoDataIR(data, c.params) + " order by FFIR.BDREF";
    return c;
}

Conjunto TConsultaArvoreFichaIR::DaEmpresa(int empresa, int refInicial, int refFinal) {
    return {SqlFichaIR::GetSQLEmpresa(empresa, refInicial, refFinal, SqlFichaIR::Grade),
            SqlFichaIR::GetSQLEmpresa(empresa, refInicial, refFinal, SqlFichaIR::Totais),
            SqlFichaIR::GetSQLEmpresa(empresa, refInicial, refFinal, SqlFichaIR::Totais13)};
}

Conjunto TConsultaArvoreFichaIR::DoColaborador(int empresa, int colaborador, int de, int ate) {
    const auto ordenado = [&](SqlFichaIR::TModo modo) {
        SqlCommand c = SqlFichaIR::GetSQLFichaIR(empresa, colaborador, de, ate, modo);
        // The positions count the columns that GetSQLFichaIR selects, so reordering them there
        // changes the sorting here.
        c.sql += " order by 3 desc, 4";
        return c;
    };
    return {ordenado(SqlFichaIR::Grade), ordenado(SqlFichaIR::Totais), ordenado(SqlFichaIR::Totais13)};
}

Conjunto TConsultaArvoreFichaIR::DoTipo(const Ramo& r) { return TresDoTipoIR(r, "", "", nullptr); }

Conjunto TConsultaArvoreFichaIR::DaData(const Ramo& r, const DbValue& data) {
    const int codigo = r.tipo.Codigo();
    // For a loose payroll the date passed in is ignored and the rows are split by type. Kinds 9100
    // and 9099 still show and group by the date without filtering on it, so their node may hold
    // several dates.
    const std::string colunas = r.tipo.FolhaAvulsa() ? "FFIR.BDCODTCA, " : "FFIR.BDDATAPGTO BDDATAFIR, ";
    const std::string agrupa = r.tipo.FolhaAvulsa() ? "FFIR.BDCODTCA, " : "FFIR.BDDATAPGTO, ";
    // the typed 13th salary and its advance are read for the whole reference, and the loose
    // payroll by its types
    const bool semData = r.tipo.FolhaAvulsa() || codigo == 9100 || codigo == 9099;
    return TresDoTipoIR(r, colunas, agrupa, [semData, data](DbParams& p) { return semData ? std::string() : CondicaoDataIR(data, p); });
}

Conjunto TConsultaArvoreFichaIR::DaCompetencia(const Ramo& r, const DbValue& data, const DbValue& tipoAvulsa,
                                               const DbValue& competencia, const DbValue& acordo) {
    const std::string colunas = "FFIR.BDREF, FFIR.BDDATAPGTO BDDATAFIR, ";
    const std::string agrupa = "FFIR.BDREF, FFIR.BDDATAPGTO, ";
    if (r.tipo.FolhaAvulsa()) {
        const auto condicao = [data, tipoAvulsa](DbParams& p) {
            // The type is pushed before CondicaoDataIR pushes the date, because its question mark
            // comes first.
            p.push_back(tipoAvulsa);
            return " and FFIR.BDCODTCA = ?" + CondicaoDataIR(data, p);
        };
        return {DoTipoIR(r, colunas, agrupa, SqlFichaIR::Grade, condicao), DoTipoIR(r, colunas, agrupa, SqlFichaIR::Totais, condicao),
                SqlCommand{}};
    }
    const auto comCompetencia = [data, competencia](DbParams& p) {
        // Here the date's parameter goes first and the competence second; with a null date the
        // competence is the only one.
        std::string s = CondicaoDataIR(data, p) + " and FFIR.BDREF = ?";
        p.push_back(competencia);
        return s;
    };
    // Tested before RRA, so a kind that is both is handled here.
    if (r.tipo.DecimoTerceiro())
        return {DoTipoIR(r, colunas, agrupa, SqlFichaIR::Grade, comCompetencia), SqlCommand{},
                DoTipoIR(r, colunas, agrupa, SqlFichaIR::Totais13, comCompetencia)};
    if (r.tipo.RRA()) {
        // the grid shows the competence, the totals every competence of the payment date (and of
        // the node's agreement, for the calculated ones)
        const DbValue doAcordo = r.tipo.FichaFinanceira() ? DbValue() : acordo;
        const auto doPagamento = [data, doAcordo](DbParams& p) {
            std::string s = CondicaoDataIR(data, p);
            if (!doAcordo.IsNull()) {
                s += " and FFIR.BDCODACCONV = ?";
                p.push_back(doAcordo);
            }
            return s;
        };
        // The totals leave BDREF out of columns and grouping, or they would split by competence.
        // If one payment date covers 202301 and 202302, the node of 202301 shows its own rows in
        // the grid and totals over both.
        return {DoTipoIR(r, colunas, agrupa, SqlFichaIR::Grade, comCompetencia),
                DoTipoIR(r, "FFIR.BDDATAPGTO BDDATAFIR, ", "FFIR.BDDATAPGTO, ", SqlFichaIR::Totais, doPagamento, true), SqlCommand{}};
    }
    return {DoTipoIR(r, colunas, agrupa, SqlFichaIR::Grade, comCompetencia),
            DoTipoIR(r, colunas, agrupa, SqlFichaIR::Totais, comCompetencia), SqlCommand{}};
}

}  // namespace pm
