#include "termination/TKPXF_EMP_THOMOLOGNETMGR.h"

namespace pm {

namespace {

SqlCommand Consulta(std::string select, std::initializer_list<const SqlCommand*> condicoes, int competencia,
                    const char* ordem) {
    SqlCommand c{std::move(select) + " where 1 = 1", {}};
    for (const SqlCommand* condicao : condicoes) {
        if (condicao->sql.empty()) continue;
        c.sql += " and " + condicao->sql;
        c.params.insert(c.params.end(), condicao->params.begin(), condicao->params.end());
    }
    if (competencia != 0) {
        c.sql += " and hn.bdrefrescisao = ?";
        c.params.emplace_back(competencia);
    }
    c.sql += std::string(" order by ") + ordem;
    return c;
}

SqlCommand DaEmpresa(int empresa) { return {"hn.bdcodemp = ?", {empresa}}; }

}  // namespace

SqlCommand TKPXF_EMP_THOMOLOGNETMGR::GetSqlCarregaEmpresas(const SqlCommand& empresas, int competencia,
                                                           const SqlCommand& colaboradores) {
    return Consulta("select distinct hn.bdcodemp, hn.bdnomemp from KPXF_EMP_THOMOLOGNET hn", {&empresas, &colaboradores},
                    competencia, "hn.bdcodemp");
}

SqlCommand TKPXF_EMP_THOMOLOGNETMGR::GetSQlCarregaReferencia(int empresa, int competencia, const SqlCommand& colaboradores, int) {
    const SqlCommand daEmpresa = DaEmpresa(empresa);
    return Consulta("select distinct hn.bdrefrescisao from KPXF_EMP_THOMOLOGNET hn", {&daEmpresa, &colaboradores}, competencia,
                    "hn.bdrefrescisao");
}

SqlCommand TKPXF_EMP_THOMOLOGNETMGR::GetSqlCarregaColaboradores(int empresa, int competencia, const SqlCommand& colaboradores,
                                                                int) {
    const SqlCommand daEmpresa = DaEmpresa(empresa);
    return Consulta("select hn.bdcodcol, hn.bdnomcol from KPXF_EMP_THOMOLOGNET hn", {&daEmpresa, &colaboradores}, competencia,
                    "hn.bdcodcol");
}

SqlCommand TKPXF_EMP_THOMOLOGNETMGR::GetSqlDadosColaborador(int empresa, int colaborador) {
    return {"select hn.* from KPXF_EMP_THOMOLOGNET hn where hn.bdcodemp = ? and hn.bdcodcol = ?", {empresa, colaborador}};
}

}  // namespace pm
