#include "platform/dao/TSociosMGR.h"

#include "platform/core/TDateTime_VEK.h"

namespace pm {

namespace {

constexpr int kUltimaCompetencia = 999912;

}  // namespace

void TSociosMGR::SelectEmVigor(bool soResponsaveis, const SqlCommand& empresas, const SqlCommand& socios,
                               int competencia) {
    const int ate = competencia > 0 ? competencia : kUltimaCompetencia;
    // The derived table lets the callers' conditions name the columns without an alias.
    std::string sql =
        "select * from (select S.BDCODEMP, S.BDCODSOC, R.BDREFSOC, R.BDNOMSOC, R.BDRESPONSAVELSOC, S.BDCGCCEISOC, "
        "S.BDCPFRESPLEGALSOC, S.BDDATAENTSOC, S.BDDATASAISOC from EMPRESAS_TSOC S "
        "join EMPRESAS_TSOC_REF R on R.BDCODEMP = S.BDCODEMP and R.BDCODSOC = S.BDCODSOC "
        "and R.BDREFSOC = (select max(X.BDREFSOC) from EMPRESAS_TSOC_REF X "
        "where X.BDCODEMP = S.BDCODEMP and X.BDCODSOC = S.BDCODSOC and X.BDREFSOC <= ?)";
    DbParams params{ate};
    if (soResponsaveis) {
        sql += " where R.BDRESPONSAVELSOC = 'TRUE'";
        if (competencia > 0) {
            // One who left before the month no longer answers for the company in it.
            sql += " and (S.BDDATASAISOC is null or S.BDDATASAISOC >= ?)";
            params.push_back(TDateTime_VEK::FromYmd(competencia / 100, competencia % 100, 1));
        }
    }
    sql += ") P where 1 = 1";
    for (const SqlCommand* condicao : {&empresas, &socios}) {
        if (condicao->sql.empty()) continue;
        sql += " and " + condicao->sql;
        params.insert(params.end(), condicao->params.begin(), condicao->params.end());
    }
    sql += " order by P.BDCODEMP, P.BDREFSOC desc, P.BDCODSOC";
    CommandText(sql, CommandMode::Open, params);
}

void TSociosMGR::GetSelectTodosSociosResponsaveis(const SqlCommand& empresas, const SqlCommand& socios,
                                                  int competencia) {
    SelectEmVigor(true, empresas, socios, competencia);
}

int TSociosMGR::GetCodigoSocioResponsavel(int empresa, int competencia) {
    SelectEmVigor(true, SqlCommand{"BDCODEMP = ?", {empresa}}, {}, competencia);
    return IsEmpty() ? 0 : GetCODSOC();
}

bool TSociosMGR::Select_Socio(int empresa, int socio, int competencia) {
    SelectEmVigor(false, SqlCommand{"BDCODEMP = ?", {empresa}}, SqlCommand{"BDCODSOC = ?", {socio}}, competencia);
    return !IsEmpty();
}

}  // namespace pm
