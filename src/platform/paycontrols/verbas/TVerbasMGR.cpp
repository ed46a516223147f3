/*
 * Selects verbas of the register for lookups and pick lists, and builds the listing of the verbas
 * that a payroll kind has stored. The pick lists load rows by a filter, then walk them and drop
 * those that are not items or whose classification does not match. GetImpressaoVerbasFolha finds
 * the kind's table in kFontes and assembles one statement, whose text and positional parameters
 * must grow in the same order. The results are the manager's own rows, so callers read them from
 * it after the call.
 */
#include "platform/paycontrols/verbas/TVerbasMGR.h"

#include <algorithm>

#include "platform/core/Error.h"
#include "platform/paycontrols/verbas/ClassificacaoVerba.h"

namespace pm {

bool TVerbasMGR::SearchVerba(int codVer) {
    Select(Filter().Where("BDCODVER", codVer));
    return !IsEmpty();
}

void TVerbasMGR::Select_Classificacao(std::string_view padrao, bool incluiInativas) {
    // "starting with" the pattern, then the level test: "9.05" must not bring "9.050.0".
    Filter filter;
    filter.Where("BDCLAVER", FilterOp::StartingWith, std::string(padrao));
    if (!incluiInativas) filter.Where("BDATIVOVER", "TRUE");
    Select(filter, {"BDCODVER"});
    // Next is called only for a kept row: the loop relies on Delete leaving the cursor on the
    // following one, and a further Next would skip a row untested.
    for (First(); !Eof();) {
        if (IsItem() && ClassificacaoVerba::ComparaClassificacoes(GetCLAVER(), padrao))
            Next();
        else
            Delete(false);
    }
    First();
}

// An empty list offers each active item; otherwise one matching classification is enough.
void TVerbasMGR::SelectConsulta(const std::vector<std::string>& classificacoes) {
    Select(Filter().Where("BDATIVOVER", "TRUE"), {"BDCODVER"});
    for (First(); !Eof();) {
        const std::string classificacao = GetCLAVER();
        const bool oferecida = classificacoes.empty() || std::any_of(classificacoes.begin(), classificacoes.end(), [&](const std::string& c) {
                                   return ClassificacaoVerba::ComparaClassificacoes(classificacao, c);
                               });
        if (IsItem() && oferecida)
            Next();
        else
            Delete(false);
    }
    First();
}

// BDCLAVER and BDCODVER settle the order of verbas that share kind and print order.
void TVerbasMGR::SelectOrdemVerbas() { Select(Filter(), {"BDTIPOCODVER", "BDORDEMVER", "BDCLAVER", "BDCODVER"}); }

void TVerbasMGR::SelectFaixaClassificacao(std::string_view de, std::string_view ate, int tamanho) {
    // The bounds compare as text, so longer codes can fall between them: from "1.01" to "1.05",
    // "1.01.2" lies inside and only the length of 4 keeps it out.
    CommandText("select * from KPX_BASE_TVERBAS where BDCLAVER >= ? and BDCLAVER <= ? and CHAR_LENGTH(BDCLAVER) = ? order by BDCLAVER, BDCODVER",
                CommandMode::Open, {std::string(de), std::string(ate), tamanho});
}

void TVerbasMGR::Select_RelacaoVerbasAssociadas() { Select(Filter(), {"BDCODVER"}); }

bool TVerbasMGR::IsItem() const { return ClassificacaoVerba::Nivel(GetCLAVER()) == ClassificacaoVerba::kNivelItem; }

}  // namespace pm

namespace pm {
namespace {

// Where each payroll kind keeps its verbas: the table, the competence of a row, the reference and
// the value columns, and the join that gives the competence when the verba row lacks it.
struct FonteVerbasFolha {
    int tipo;
    const char* tabela;
    const char* competencia;
    const char* referencia;
    const char* valor;
    const char* juncao;
};
// Vacations take the competence from the joined KPX_EMP_TFERIAS; kinds 6 and 8 derive it from a
// date, 14 March 2025 giving 202503. A join added here must hold no placeholder, since the
// parameter list begins with the joins that follow it.
constexpr FonteVerbasFolha kFontes[] = {
    {1, "KPXF_EMP_TVERBAFN", "TEMP.BDREFFN", "TEMP.BDREFVFN", "TEMP.BDVALVFN", ""},
    {2, "KPXF_EMP_TVERBAFE", "FER.BDREFINIFE", "TEMP.BDREFVFE", "TEMP.BDVALVFE",
     " join KPX_EMP_TFERIAS FER on FER.BDCODEMP = TEMP.BDCODEMP and FER.BDCODCOL = TEMP.BDCODCOL and FER.BDINIPERAQUISFE = "
     "TEMP.BDINIPERAQUISFE and FER.BDCODFE = TEMP.BDCODFE"},
    {4, "KPXF_EMP_TVERBA13", "TEMP.BDREF13", "TEMP.BDREFV13", "TEMP.BDVALV13", ""},
    {5, "KPXF_EMP_TVERBAC13", "TEMP.BDREFC13", "TEMP.BDREFVC13", "TEMP.BDVALVC13", ""},
    {6, "KPXF_EMP_TVERBAAD", "(extract(year from TEMP.BDDATAAD) * 100 + extract(month from TEMP.BDDATAAD))",
     "TEMP.BDREFVAD", "TEMP.BDVALVAD", ""},
    {7, "KPXF_EMP_TVERBAFC", "TEMP.BDREFFN", "TEMP.BDREFVFC", "TEMP.BDVALVFC", ""},
    {8, "KPXF_EMP_TVERBAFA", "(extract(year from TEMP.BDDATAFA) * 100 + extract(month from TEMP.BDDATAFA))",
     "TEMP.BDREFVFA", "TEMP.BDVALVFA", ""},
};

// The employee's row of a table kept per competence (BDREFCOL) in force at the given competence.
std::string EmVigorVerbas(std::string_view tabela, std::string_view alias) {
    // Takes the latest row up to the reference or, when there is none, the earliest, so an
    // employee registered later still gets data. With rows 202401 and 202506, reference 202503
    // finds 202401, and so does 202312. The text holds one placeholder, which the caller must
    // fill.
    const std::string t(tabela), a(alias);
    return " left join " + t + " " + a + " on " + a + ".BDCODEMP = TEMP.BDCODEMP and " + a + ".BDCODCOL = TEMP.BDCODCOL and " +
           a + ".BDREFCOL = coalesce((select max(X.BDREFCOL) from " + t +
           " X where X.BDCODEMP = TEMP.BDCODEMP and X.BDCODCOL = TEMP.BDCODCOL and X.BDREFCOL <= ?), (select min(X.BDREFCOL) "
           "from " + t + " X where X.BDCODEMP = TEMP.BDCODEMP and X.BDCODCOL = TEMP.BDCODCOL))";
}

}  // namespace

bool TVerbasMGR::GetImpressaoVerbasFolha(const SqlCommand& empresas, const SqlCommand& colaboradores, bool agruparSindicato,
                                         int ordem, int tipoFolha, int inicial, int final, int classe, int funcao,
                                         int centroCusto, int sindicato, int referenciaCadastro) {
    const FonteVerbasFolha* fonte = nullptr;
    for (const FonteVerbasFolha& f : kFontes)
        if (f.tipo == tipoFolha) fonte = &f;
    // Kind 3, for one, has no row in kFontes and ends here, before a statement is opened.
    if (fonte == nullptr) throw Error("o tipo de folha " + std::to_string(tipoFolha) + " não guarda verbas");
    const std::string competencia(fonte->competencia);
    DbParams p;
    // The kind's columns come out as BDREFFN, BDREFVFN and BDVALVFN, so a reader handles each kind
    // alike. The sort uses columns 8 (union) and 10 (competence) by position, so a column added
    // before them changes those numbers.
    std::string sql =
        "select TEMP.BDCODEMP, EMPREF.BDNOMEMP, TEMP.BDCODCOL, VW_COL_REF_ATUAL.BDNOMCOL, COL.BDCPFCOL, COL.BDDATAADMCOL, "
        "DOC.BDPISCOL, coalesce(COLVINC.BDCODSINTRAB, 0) BDCODSINTRAB, SIND.BDDESCSINTRAB, " + competencia +
        " BDREFFN, TEMP.BDCODVER, VER.BDDESCVER, VER.BDTIPOCODVER, " + fonte->referencia + " BDREFVFN, " + fonte->valor +
        " BDVALVFN, (select first 1 S.BDSALBASECOL from KPX_EMP_TCOLCON_CALCDIA S where S.BDCODEMP = TEMP.BDCODEMP "
        "and S.BDCODCOL = TEMP.BDCODCOL order by S.BDDATACOL desc) BDSALBASECOL from " + std::string(fonte->tabela) + " TEMP" +
        fonte->juncao +
        " join KPX_BASE_TVERBAS VER on VER.BDCODVER = TEMP.BDCODVER"
        " join KPX_EMP_TCOLCON COL on COL.BDCODEMP = TEMP.BDCODEMP and COL.BDCODCOL = TEMP.BDCODCOL";
    for (auto [tabela, alias] : {std::pair("KPX_EMP_TCOLCON_CAD", "VW_COL_REF_ATUAL"), std::pair("KPX_EMP_TCOLCON_DOCREF", "DOC"),
                                 std::pair("KPX_EMP_TCOL_VINC", "COLVINC"), std::pair("KPX_EMP_TCOLCON_VINC", "COLCONVINC")}) {
        sql += EmVigorVerbas(tabela, alias);
        p.push_back(referenciaCadastro);
    }
    // The company's row follows the rule of EmVigorVerbas, with its own reference column and one
    // more placeholder.
    sql += " left join KPX_BASE_TSINDTRAB SIND on SIND.BDCODSINTRAB = COLVINC.BDCODSINTRAB"
           " left join TEMPRESAS_REF EMPREF on EMPREF.BDCODEMP = TEMP.BDCODEMP and EMPREF.BDREFEMP = coalesce((select "
           "max(X.BDREFEMP) from TEMPRESAS_REF X where X.BDCODEMP = TEMP.BDCODEMP and X.BDREFEMP <= ?), (select "
           "min(X.BDREFEMP) from TEMPRESAS_REF X where X.BDCODEMP = TEMP.BDCODEMP))";
    p.push_back(referenciaCadastro);
    sql += " where " + competencia + " between ? and ?";
    p.push_back(inicial);
    p.push_back(final);
    for (const SqlCommand* c : {&empresas, &colaboradores}) {
        if (c->sql.empty()) continue;
        // The commands hold bare conditions on the aliases above; one with a top-level "or" must
        // bring its own parentheses, as "and" binds tighter.
        sql += " and " + c->sql;
        p.insert(p.end(), c->params.begin(), c->params.end());
    }
    // A filter of 0 or less is off. When on, it also drops employees without a COLCONVINC row,
    // since the null left by the join fails the comparison.
    if (classe > 0) {
        sql += " and COLCONVINC.BDCODCLA = ?";
        p.push_back(classe);
    }
    if (sindicato > 0) {
        sql += " and COLVINC.BDCODSINTRAB = ?";
        p.push_back(sindicato);
    }
    // The function on the last day of the period; the cost centre the employee was allocated to in it.
    if (funcao > 0) {
        sql += " and exists (select 1 from KPX_EMP_TCOL_VINCDIA VD where VD.BDCODEMP = TEMP.BDCODEMP and VD.BDCODCOL = "
               "TEMP.BDCODCOL and VD.BDCODTFUC = ? and VD.BDDATACOL = (select max(X.BDDATACOL) from KPX_EMP_TCOL_VINCDIA X "
               "where X.BDCODEMP = TEMP.BDCODEMP and X.BDCODCOL = TEMP.BDCODCOL))";
        p.push_back(funcao);
    }
    if (centroCusto > 0) {
        sql += " and exists (select 1 from KPXF_EMP_TPREPFN PR where PR.BDCODEMP = TEMP.BDCODEMP and PR.BDCODCOL = "
               "TEMP.BDCODCOL and PR.BDCODTPCC = ?)";
        p.push_back(centroCusto);
    }
    sql += " order by TEMP.BDCODEMP";
    // Employees without a union carry 0 here and so come first in their company.
    if (agruparSindicato) sql += ", 8";
    // The employee code after the name keeps apart the rows of two employees with the same name.
    sql += ordem == 1 ? ", upper(VW_COL_REF_ATUAL.BDNOMCOL), TEMP.BDCODCOL" : ", TEMP.BDCODCOL";
    sql += ", 10, VER.BDTIPOCODVER, VER.BDORDEMVER, TEMP.BDCODVER";
    CommandText(sql, CommandMode::Open, p);
    return !IsEmpty();
}

}  // namespace pm
