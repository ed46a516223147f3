/*
 * Reads verbas for the HR screens, as a list of the active ones or as the label of a single pay
 * item. A verba counts as a pay item when VW_KPX_BASE_TVERBAS_REF holds its code. Rows are copied
 * out after the read transaction is committed.
 */
#include "platform/screens/staff/TConsultaVerbas.h"

#include <iterator>

#include "platform/db/DbContext.h"
#include "platform/db/DbRows.h"
#include "platform/db/Transaction.h"
#include "platform/staff/managers/TVerbasConfigRubricaeSocialDomesticaMGR.h"

namespace pm {

std::vector<TConsultaVerbas::TVerbaAtiva> TConsultaVerbas::Ativas(DbContext& db, bool soItens) {
    std::string sql = "select V.BDCODVER, V.BDCLAVER, V.BDDESCVER";
    // Adds one column for each entry of kIncidenciasDomesticas, in table order; a null incidence
    // reads as 0, that is, unmarked.
    for (const TIncidenciaDomestica& i : kIncidenciasDomesticas) sql += std::string(", coalesce(V.") + i.colunaVerba + ", 0)";
    sql += " from KPX_BASE_TVERBAS V where V.BDATIVOVER = 'TRUE'";
    if (soItens) sql += " and exists (select 1 from VW_KPX_BASE_TVERBAS_REF R where R.BDCODVER = V.BDCODVER)";
    sql += " order by V.BDCLAVER";
    Transaction leitura(db.Connection(), DbContext::ReadOptions());
    const DbRows linhas = leitura.Query(sql);
    leitura.Commit();
    std::vector<TVerbaAtiva> verbas;
    for (const DbRow& r : linhas.rows) {
        TVerbaAtiva v;
        v.codigo = r[0].AsInt32();
        v.classificacao = r[1].AsString();
        v.descricao = r[2].AsString();
        // Columns 0 to 2 are the code, classification and description, so incidence i sits at 3 +
        // i. A column added to the fixed part of the select must move this offset too.
        for (size_t i = 0; i < std::size(kIncidenciasDomesticas); ++i) v.incidencias.push_back(r[3 + i].AsInt32() != 0);
        verbas.push_back(std::move(v));
    }
    return verbas;
}

std::optional<std::string> TConsultaVerbas::ItemDescrito(DbContext& db, int codigo) {
    Transaction leitura(db.Connection(), DbContext::ReadOptions());
    const DbRows r = leitura.Query(
        "select coalesce(V.BDDESCREDVER, V.BDDESCVER) from KPX_BASE_TVERBAS V join VW_KPX_BASE_TVERBAS_REF R on "
        "R.BDCODVER = V.BDCODVER where V.BDCODVER = ?",
        {codigo});
    leitura.Commit();
    if (r.rows.empty()) return std::nullopt;
    return std::to_string(codigo) + " - " + r.rows.front()[0].AsString();
}

}  // namespace pm
