/*
 * Small lookups for the invoice screens, each a single ReadRows whose rows become plain values.
 * They share no state and can be called in any order.
 */
#include "entries/TConsultaNotasFiscais.h"

#include "platform/db/DbContext.h"
#include "platform/db/DbRows.h"
#include "platform/db/ReadRows.h"

namespace pm {

bool TConsultaNotasFiscais::EmpresaRetemINSS(DbContext& db, int empresa) {
    const DbRows r = ReadRows(db, "select BDRETINSS from TEMPRESAS where BDCODEMP = ?", {empresa});
    // A company without a row counts as not retaining.
    return !r.rows.empty() && r.rows.front()[0].AsString() == "TRUE";
}

std::optional<TConsultaNotasFiscais::Faseamento> TConsultaNotasFiscais::FaseamentoESocial(DbContext& db, int empresa) {
    const DbRows r = ReadRows(db,
                              "select BDREFINIDCTFWEB, coalesce(BDOPCAOESOCIAL, 2) as BDOPCAOESOCIAL from KPX_ESOCIAL_TFASEAMENTO "
                              "where BDCODEMP = ?",
                              {empresa});
    // No row gives none, while a row with empty fields still gives a phasing: start 0 and, through
    // the coalesce, option 2.
    if (r.rows.empty()) return std::nullopt;
    const DbRow& f = r.rows.front();
    return Faseamento{f[0].IsNull() ? 0 : f[0].AsInt32(), f[1].AsInt32()};
}

// Sorted by code in the query, an order the returned list keeps.
std::vector<std::pair<int, std::string>> TConsultaNotasFiscais::AquisicoesRurais(DbContext& db) {
    const DbRows r = ReadRows(db, "select BDCODAQUIRUR, BDDESCAQUIRUR from TAQUISICAO_RURAL order by BDCODAQUIRUR");
    std::vector<std::pair<int, std::string>> aquisicoes;
    for (const DbRow& linha : r.rows) aquisicoes.emplace_back(linha[0].AsInt32(), linha[1].AsString());
    return aquisicoes;
}

}  // namespace pm
