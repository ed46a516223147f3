/*
 * Assembles the income-tax record statements in layers. Todas joins the seven procedure calls,
 * GetSQLFichaIR groups them under the alias FFIR with the columns of Valores, and GetSQLEmpresa
 * wraps that result into one row per company. Only the innermost calls have placeholders, four
 * each, so the 28 values stay in order whatever text is put around them. The kind rules come from
 * TiposCalculoFichaIR and are written into the text as lists of codes.
 */
#include "records/TConsultaFichaIR_Sql.h"

#include "records/TTiposCalculoFichaIR.h"

namespace pm {

namespace {

// A grid column and the procedure column it is made of.
struct ColunaValor {
    const char* grade;
    const char* origem;
};
// The order here is the column order in Valores, GetSQLEmpresa and Vazia, so a column added here
// reaches all three. They pick out special columns by the grid name, so a renamed one must be
// changed there too.
constexpr ColunaValor kValores[] = {
    {"BDBASEIRFIR", "BDRENDTRIBUTAVEL"}, {"BDVALINSSFIR", "BDINSS"},        {"BDVALDEPFIR", "BDDEP"},
    {"BDDESPMEDFIR", "BDDESPMED"},        {"BDVALIRFIR", "BDIR"},            {"BDVALINDFIR", "BDINDRESC"},
    {"BDAJUDACUSTOFIR", "BDAJCUSTOS"},    {"BDDESPJUDFIR", "BDPENJUD"},      {"BDDISTRLUCROFIR", "BDLUCROPJ"},
    {"BDPREVPRIVFIR", "BDPREVPRIV"},      {"BDPENALIMFIR", "BDPENALIM"},     {"BDDESCRENDISENTOSFIR", "BDDRENDISENTOS"},
    {"BDRENDISENTOSFIR", "BDRENDISENTOS"}, {"BDVALABOFIR", "BDVALABO"},       {"BDMESESRRA", "BDMESESRRA"},
    {"BDVALORDESCONTOSIMPLIFICADO", "BDVALORDESCONTOSIMPLIFICADO"},           {"BDAUXILIOMORADIAFIR", "BDAUXILIOMORADIA"},
    {"BDDIARIAFIR", "BDDIARIA"},          {"BDBOLSAMEDICOFIR", "BDBOLSAMEDICO"}, {"BDJUROSMORAFIR", "BDJUROSMORA"},
};

// The seven procedures that together hold every kind once.
constexpr TProcedimentoIR kTodas[] = {TProcedimentoIR::FN_INT, TProcedimentoIR::FC,        TProcedimentoIR::AD,
                                      TProcedimentoIR::FE,     TProcedimentoIR::P13_INT13, TProcedimentoIR::C13,
                                      TProcedimentoIR::FA};

// " in (...)" of the codes of the kinds that pass `regra`.
template <class Regra>
std::string Codigos(Regra regra) {
    // At least one kind must pass the rule, or the text would be an empty " in ()". A code shared
    // by two kinds is listed twice, which does not change what the list matches.
    std::string lista;
    for (const TTipoCalculoFichaIR& t : TiposCalculoFichaIR())
        if (regra(t))
            for (int c : t.codigos) lista += (lista.empty() ? "" : ", ") + std::to_string(c);
    return " in (" + lista + ")";
}

}  // namespace

std::string TConsultaFichaIR_Sql::Chamada(const char* procedimento, int empresa, int colaborador, int refInicial,
                                          int refFinal, DbParams& params) {
    params.push_back(empresa);
    params.push_back(colaborador > 0 ? DbValue(colaborador) : DbValue());
    params.push_back(refInicial);
    params.push_back(refFinal);
    // A procedure name cannot be bound, so it goes into the text as given and must come from the
    // program, not from typed data.
    return std::string(procedimento) + "(?, ?, ?, ?)";
}

std::string TConsultaFichaIR_Sql::Todas(int empresa, int colaborador, int refInicial, int refFinal, DbParams& params) {
    std::string uniao;
    // "union all" keeps equal rows, which a plain union would merge and so lower the sums. With
    // "select *", the seven procedures must return matching columns in the same order.
    for (TProcedimentoIR p : kTodas)
        uniao += (uniao.empty() ? "" : " union all ") + std::string("select * from ") +
                 Chamada(NomeProcedimentoIR(p), empresa, colaborador, refInicial, refFinal, params);
    return uniao;
}

std::string TConsultaFichaIR_Sql::Valores(TModo modo, bool maiorMesesRRA) {
    // Built on the first call and kept, so the table of kinds must not change while the program
    // runs.
    static const std::string somaDependentes = Codigos([](const TTipoCalculoFichaIR& t) { return t.SomaDependentes(); });
    static const std::string bolsa = Codigos([](const TTipoCalculoFichaIR& t) { return t.BolsaEstudos(); });
    static const std::string avulsa = Codigos([](const TTipoCalculoFichaIR& t) { return t.FolhaAvulsa(); });
    std::string s;
    for (const ColunaValor& c : kValores) {
        const std::string grade = c.grade, origem = std::string("FFIR.") + c.origem;
        std::string expr;
        if (grade == "BDVALDEPFIR") {
            // Two rows of 200 give 400 for a kind that sums dependants and 200 for the others. The
            // CASE stands outside the aggregates, so the statement must group by BDTIPO.
            expr = modo == Totais13 ? "MAX(" + origem + ")"
                                    : "CASE WHEN FFIR.BDTIPO" + somaDependentes + " THEN SUM(" + origem + ") ELSE MAX(" + origem +
                                          ") END";
        } else if (grade == "BDAJUDACUSTOFIR") {
            // Without the coalesce, a null grant would make the whole addition null and SUM would
            // skip that row's cost allowance too.
            expr = "SUM(" + origem + " + CASE WHEN FFIR.BDTIPO" + bolsa + " THEN coalesce(FFIR.BDBOLSAESTUDOS, 0) ELSE 0 END)";
        } else if (grade == "BDMESESRRA") {
            // Months count only on rows with the RRA flag at 1. Rows of 3 and 5 months give 8
            // summed, or 5 with `maiorMesesRRA`; SUM(0) keeps the column in place for the 13th.
            const std::string meses = "CASE WHEN FFIR.BDVERCALCRRA = 1 THEN " + origem + " ELSE 0 END";
            expr = modo == Totais13 ? "SUM(0)" : (maiorMesesRRA ? "MAX(" : "SUM(") + meses + ")";
        } else if (grade == "BDVALORDESCONTOSIMPLIFICADO") {
            // Here the CASE is inside the SUM, so it is decided row by row and loose payrolls add
            // 0.
            expr = "SUM(CASE WHEN FFIR.BDTIPO" + avulsa + " THEN 0 ELSE " + origem + " END)";
        } else if (grade == "BDDESCRENDISENTOSFIR") {
            // This column is a description, so it cannot be summed; MAX picks one text for the
            // group.
            expr = "MAX(" + origem + ")";
        } else {
            expr = "SUM(" + origem + ")";
        }
        // The trailing comma means the caller must put another column after the list, as
        // GetSQLFichaIR does with BDDEMDEV.
        s += expr + " " + grade + ", ";
    }
    return s;
}

std::string TConsultaFichaIR_Sql::CondicaoTipo(const TTipoCalculoFichaIR& tipo) {
    std::string lista;
    for (int c : tipo.codigos) lista += (lista.empty() ? "" : ", ") + std::to_string(c);
    std::string condicao = " in (" + lista + ")";
    // A negative `rra` sets no condition on the flag. The caller writes the BDTIPO column in
    // front, and the rows must be aliased FFIR: codes 1 and 2 with flag 1 give " in (1, 2) and
    // FFIR.BDVERCALCRRA = 1".
    if (tipo.rra >= 0) condicao += " and FFIR.BDVERCALCRRA = " + std::to_string(tipo.rra);
    return condicao;
}

SqlCommand TConsultaFichaIR_Sql::GetSQLFichaIR(int empresa, int colaborador, int refInicial, int refFinal, TModo modo) {
    static const std::string decimo = Codigos([](const TTipoCalculoFichaIR& t) { return t.DecimoTerceiro(); });
    SqlCommand c;
    const std::string linhas = Todas(empresa, colaborador, refInicial, refFinal, c.params);
    std::string filtro;
    // The two filters are opposites over the same codes, so no row is counted in both totals.
    if (modo == Totais) filtro = " where FFIR.BDTIPO not" + decimo;
    if (modo == Totais13) filtro = " where FFIR.BDTIPO" + decimo;
    // BDVERCALCRRA is grouped but not selected, so rows of one kind that differ in that flag stay
    // separate.
    c.sql = "select FFIR.BDCODEMP, FFIR.BDCODCOL, FFIR.BDREFPAG BDREFFIR, FFIR.BDTIPO BDTIPOCALCFIR, " + Valores(modo) +
            "FFIR.BDDEMDEV from (" + linhas + ") FFIR inner join VW_EMPRESAS_USU TEMP_U on TEMP_U.BDCODEMP = FFIR.BDCODEMP" +
            filtro + " group by FFIR.BDCODEMP, FFIR.BDCODCOL, FFIR.BDREFPAG, FFIR.BDTIPO, FFIR.BDVERCALCRRA, FFIR.BDDEMDEV";
    return c;
}

SqlCommand TConsultaFichaIR_Sql::GetSQLEmpresa(int empresa, int refInicial, int refFinal, TModo modo) {
    SqlCommand linhas = GetSQLFichaIR(empresa, 0, refInicial, refFinal, modo);
    std::string somas;
    for (const ColunaValor& v : kValores) {
        const std::string g = v.grade;
        if (g == "BDDESCRENDISENTOSFIR") {
            somas += "'Rendimentos isentos' BDDESCRENDISENTOSFIR, ";
        } else if (g == "BDMESESRRA" && modo == Totais13) {
            somas += "SUM(0) BDMESESRRA, ";
        } else {
            // Adds values already grouped: greatest dependants of 200 and 300 in two groups make
            // 500.
            somas += "SUM(FFIR." + g + ") " + g + ", ";
        }
    }
    // The old text is read into the new one before the assignment, and the bound values stay as
    // they are. Kind 0 and a null demonstrative stand in because the row mixes many.
    linhas.sql = "select FFIR.BDCODEMP, 0 BDTIPOCALCFIR, MAX(FFIR.BDREFFIR) BDREFFIR, " + somas +
                 "CAST(NULL AS VARCHAR(30)) BDDEMDEV from (" + linhas.sql + ") FFIR group by FFIR.BDCODEMP";
    return linhas;
}

std::string TConsultaFichaIR_Sql::Vazia() {
    std::string s = "select FFIR.BDCODEMP, FFIR.BDCODCOL, CAST(null as INTEGER) BDREFFIR, CAST(null as INTEGER) BDTIPOCALCFIR, ";
    for (const ColunaValor& v : kValores) {
        const std::string g = v.grade;
        // Each null is cast because a bare one would give the grid's column no type.
        s += g == "BDDESCRENDISENTOSFIR" ? "CAST(null as VARCHAR(200)) " + g + ", "
             : g == "BDMESESRRA"         ? "CAST(null as INTEGER) " + g + ", "
                                         : "CAST(null as NUMERIC(15,2)) " + g + ", ";
    }
    // the reducer column keeps its place in the grid's layout, though no payment of the tree fills it
    return s + "CAST(null as NUMERIC(15,2)) BDREDUTORFIR, CAST(null as VARCHAR(30)) BDDEMDEV from KPXF_EMP_TFICHAIRRF FFIR where FFIR.BDCODEMP is null and FFIR.BDCODCOL is null";
}

}  // namespace pm
