#include "calc/general/TConsultaProvisao.h"

#include "platform/core/Texts.h"
#include "platform/dao/TDAOFactory.h"
#include "platform/db/DbContext.h"
#include "platform/db/DbRows.h"
#include "platform/db/Filter.h"
#include "platform/db/Transaction.h"
#include "platform/paycontrols/provisao/TTaxasEmpresa.h"
#include "platform/paycontrols/verbas/TProvisaoMGR.h"

namespace pm {

std::vector<TConsultaProvisao::TRescisaoComplementar> TConsultaProvisao::RescisoesComplementares(
    DbContext& db, const TProvisaoMGR& provisao, const TCodigos& empresas, const TCodigos& colaboradores, int competencia) {
    const SqlCommand select = provisao.GetSelect_RescFC(empresas, colaboradores, competencia);
    Transaction leitura(db.Connection(), DbContext::ReadOptions());
    const DbRows rescisoes = leitura.Query(select.sql, select.params);
    leitura.Commit();
    std::vector<TRescisaoComplementar> lista;
    for (const DbRow& r : rescisoes.rows) lista.push_back({r[0].AsInt32(), r[1].AsInt32(), r[2].AsInt32()});
    return lista;
}

std::vector<std::string> TConsultaProvisao::FaltasDeTaxas(DbContext& db, const TCodigos& empresas, int competencia) {
    std::vector<std::string> faltas;
    Transaction t(db.Connection(), DbContext::ReadOptions());
    for (int64_t empresa : empresas) {
        const TTaxasEmpresa taxas = TTaxasEmpresa::Le(t, static_cast<int>(empresa), competencia);
        faltas.insert(faltas.end(), taxas.Faltas().begin(), taxas.Faltas().end());
    }
    t.Commit();
    return faltas;
}

std::vector<TConsultaProvisao::TCategoriaSemProvisao> TConsultaProvisao::CategoriasSemProvisao(DbContext& db,
                                                                                            const TCodigos& empresas,
                                                                                            const TCodigos& colaboradores,
                                                                                            int competencia) {
    std::string sql =
        "select distinct FGTS.BDCODEMP, FGTS.BDCODCOL, FGTS.BDCATEGORIAESOCIAL, COL.BDNOMCOL from KPXF_EMP_TCOLCON_FGTSGPS "
        "FGTS inner join KPX_EMP_TCOLCON_CAD COL on (FGTS.BDCODEMP = COL.BDCODEMP AND FGTS.BDCODCOL = COL.BDCODCOL) where "
        "FGTS.BDREFCOL <= ? and FGTS.BDCATEGORIAESOCIAL in (107,108,111)";
    DbParams params{competencia};
    Filter selecao;
    if (!empresas.empty()) selecao.WhereIn("BDCODEMP", {empresas.begin(), empresas.end()});
    if (!colaboradores.empty()) selecao.WhereIn("BDCODCOL", {colaboradores.begin(), colaboradores.end()});
    if (!selecao.IsEmpty()) {
        const Filter::Sql condicao = selecao.RenderNamed("FGTS");
        sql += " and " + condicao.text;
        params.insert(params.end(), condicao.params.begin(), condicao.params.end());
    }
    sql += " order by FGTS.BDCODEMP, FGTS.BDCODCOL";
    Transaction t(db.Connection(), DbContext::ReadOptions());
    const DbRows linhas = t.Query(sql, params);
    t.Commit();
    std::vector<TCategoriaSemProvisao> lista;
    for (const DbRow& r : linhas.rows)
        lista.push_back({r[0].AsInt32(), r[1].AsInt32(), r[2].AsInt32(), std::string(Trim(r[3].AsString()))});
    return lista;
}

}  // namespace pm
