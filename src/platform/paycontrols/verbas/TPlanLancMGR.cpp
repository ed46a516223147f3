/*
 * Opens the stored verba entries of one competence, either plainly by company and employee or as a
 * report joined to names. The report builds one SQL text piece by piece: each filter given adds
 * its condition and its values together, so the values must stay in the order of the `?` marks
 * they fill. Conditions come with bare column names and get the alias of the table they are about
 * before they are put in.
 */
#include "platform/paycontrols/verbas/TPlanLancMGR.h"

#include <string>
#include <string_view>
#include <tuple>
#include <utility>

#include "platform/core/TReferencia_VEK.h"

namespace pm {

void TPlanLancMGR::Select_Calc(int codEmp, int codCol, int competencia) {
    Select(Filter().Where("BDCODEMP", codEmp).Where("BDCODCOL", codCol).Where("BDCOMPLANC", competencia),
           {"BDCODVER", "BDDATALANC"});
}

void TPlanLancMGR::Select_Empresa(int codEmp, int competencia) {
    Select(Filter().Where("BDCODEMP", codEmp).Where("BDCOMPLANC", competencia), {"BDCODCOL", "BDCODVER", "BDDATALANC"});
}

namespace {

// An edit's condition names the bare column: `alias`'s column.
std::string Qualifica(const SqlCommand& condicao, std::string_view coluna, std::string_view alias) {
    std::string texto = condicao.sql;
    const std::string prefixo = std::string(alias) + ".";
    // Steps past the inserted prefix and the column, or the next search would meet the same name
    // again and never end. `BDCODVER = ? or BDCODVER = ?` becomes `P.BDCODVER = ? or P.BDCODVER =
    // ?`. The name must come in bare, as a qualified one would get a second prefix.
    for (size_t p = 0; (p = texto.find(coluna, p)) != std::string::npos; p += prefixo.size() + coluna.size()) texto.insert(p, prefixo);
    return texto;
}

// Adds a piece of SQL and its values in one step, so that the n-th value keeps matching the n-th
// `?`.
void Junta(std::string& sql, DbParams& params, const std::string& texto, const DbParams& mais) {
    sql += texto;
    params.insert(params.end(), mais.begin(), mais.end());
}

}  // namespace

bool TPlanLancMGR::GetSelectRelatorio(const SqlCommand& empresas, const SqlCommand& colaboradores, int competencia,
                                      bool porNome, TSituacaoFuncionario situacao, const SqlCommand& centros,
                                      const SqlCommand& sindicatos, const SqlCommand& classes, const SqlCommand& funcoes,
                                      const SqlCommand& verbas) {
    const TReferencia_VEK mes(competencia);
    std::string sql =
        "select P.BDCODEMP, (select first 1 E.BDNOMEMP from TEMPRESAS_REF E where E.BDCODEMP = P.BDCODEMP and E.BDREFEMP <= ? "
        "order by E.BDREFEMP desc) as BDNOMEMP, P.BDCODCOL, C.BDNOMCOL, P.BDCODVER, V.BDDESCVER, P.BDDATALANC, P.BDCOMPLANC, "
        "P.BDREFLANC, P.BDVALLANC from KPXF_EMP_TPLANLANC P join KPX_EMP_TCOLCON COL on COL.BDCODEMP = P.BDCODEMP and "
        "COL.BDCODCOL = P.BDCODCOL left join VW_COLABORADORES_REF_ATUAL C on C.BDCODEMP = P.BDCODEMP and C.BDCODCOL = "
        "P.BDCODCOL left join KPX_BASE_TVERBAS V on V.BDCODVER = P.BDCODVER where P.BDCOMPLANC = ?";
    // The first value is for the company name's `BDREFEMP <= ?` in the select list, the second for
    // `P.BDCOMPLANC = ?`; the filters' values follow.
    DbParams params{competencia, competencia};
    // These columns are in the joined tables too, so without the alias P the engine could not tell
    // which one is meant.
    for (const auto& [condicao, coluna] : {std::pair{&empresas, "BDCODEMP"}, std::pair{&colaboradores, "BDCODCOL"},
                                           std::pair{&verbas, "BDCODVER"}})
        if (!condicao->sql.empty()) Junta(sql, params, " and (" + Qualifica(*condicao, coluna, "P") + ")", condicao->params);
    // the employee's union and class of his records in force at the competence
    for (const auto& [condicao, tabela, coluna] :
         {std::tuple{&sindicatos, "KPX_EMP_TCOL_VINC", "BDCODSINTRAB"}, std::tuple{&classes, "KPX_EMP_TCOLCON_VINC", "BDCODCLA"}}) {
        if (condicao->sql.empty()) continue;
        Junta(sql, params,
              std::string(" and exists (select 1 from ") + tabela + " R where R.BDCODEMP = P.BDCODEMP and R.BDCODCOL = "
                  "P.BDCODCOL and R.BDREFCOL = (select max(X.BDREFCOL) from " + tabela + " X where X.BDCODEMP = P.BDCODEMP "
                  "and X.BDCODCOL = P.BDCODCOL and X.BDREFCOL <= ?) and (" + Qualifica(*condicao, coluna, "R") + "))",
              {competencia});
        // The filter's own values come after the competence, because its marks stand after
        // `X.BDREFCOL <= ?` in the text.
        params.insert(params.end(), condicao->params.begin(), condicao->params.end());
    }
    // his function on the competence's last day
    if (!funcoes.sql.empty()) {
        Junta(sql, params,
              " and exists (select 1 from KPX_EMP_TCOL_VINCDIA R where R.BDCODEMP = P.BDCODEMP and R.BDCODCOL = P.BDCODCOL "
              "and R.BDDATACOL = (select max(X.BDDATACOL) from KPX_EMP_TCOL_VINCDIA X where X.BDCODEMP = P.BDCODEMP and "
              "X.BDCODCOL = P.BDCODCOL and X.BDDATACOL <= ?) and (" + Qualifica(funcoes, "BDCODTFUC", "R") + "))",
              {mes.GetUltDiaToDate()});
        params.insert(params.end(), funcoes.params.begin(), funcoes.params.end());
    }
    // allocated to one of the centres at some time in the month: entered by its end, not replaced
    // before it began
    if (!centros.sql.empty()) {
        Junta(sql, params,
              " and exists (select 1 from KPXF_EMP_TPREPFN R where R.BDCODEMP = P.BDCODEMP and R.BDCODCOL = P.BDCODCOL and (" +
                  Qualifica(centros, "BDCODTPCC", "R") + ")",
              centros.params);
        // For 202403, an allocation entered in January and followed by another on 1 March is left
        // out, as the newer one covers the whole month; followed on 2 March, it still counts for 1
        // March.
        Junta(sql, params,
              " and R.BDDATAENTRADA <= ? and not exists (select 1 from KPXF_EMP_TPREPFN Q where Q.BDCODEMP = R.BDCODEMP and "
              "Q.BDCODCOL = R.BDCODCOL and Q.BDDATAENTRADA > R.BDDATAENTRADA and Q.BDDATAENTRADA <= ?))",
              {mes.GetUltDiaToDate(), mes.GetPriDiaToDate()});
    }
    if (const SqlCommand s = CondicaoSituacao(situacao, "COL", competencia); !s.sql.empty())
        Junta(sql, params, " and " + s.sql, s.params);
    // The code follows the name so that namesakes in a company do not have their entries mixed.
    sql += porNome ? " order by P.BDCODEMP, C.BDNOMCOL, P.BDCODCOL, P.BDCODVER, P.BDDATALANC"
                   : " order by P.BDCODEMP, P.BDCODCOL, P.BDCODVER, P.BDDATALANC";
    CommandText(sql, CommandMode::Open, params);
    return !IsEmpty();
}

}  // namespace pm
