/*
 * Lookups for the entries spreadsheet: employees admitted after a date, the IRRF incidence of a
 * pay item at a competence, and the description behind a code. Each runs one query and turns its
 * rows into plain values, with no state between calls.
 */
#include "entries/TConsultaPlanilhaLancamentos.h"

#include "platform/db/DbContext.h"
#include "platform/db/DbRows.h"
#include "platform/db/ReadRows.h"
#include "platform/db/SqlIdentifier.h"

namespace pm {

// Needs at least one company, since the list becomes the marks of an "in (...)". An admission on
// `data` itself is left out.
std::vector<TConsultaPlanilhaLancamentos::Admitido> TConsultaPlanilhaLancamentos::AdmitidosDepois(DbContext& db,
                                                                                                 const std::vector<int>& empresas,
                                                                                                 const TDateTime_VEK& data) {
    std::string sql =
        "select C.BDCODEMP, C.BDCODCOL, C.BDNOMCOL, C.BDDATAADMCOL from VW_COLABORADORES_REF_ATUAL C "
        "where C.BDDATAADMCOL > ? and C.BDCODEMP in (";
    DbParams params{data};
    // One mark and one value per company, after the date, whose mark comes first: three companies
    // give "?, ?, ?" and four values.
    for (size_t i = 0; i < empresas.size(); ++i) {
        sql += i == 0 ? "?" : ", ?";
        params.emplace_back(empresas[i]);
    }
    const DbRows r = ReadRows(db, sql + ") order by C.BDCODEMP, C.BDCODCOL", params);
    std::vector<Admitido> admitidos;
    for (const DbRow& c : r.rows) admitidos.push_back({c[0].AsInt32(), c[1].AsInt32(), c[2].AsString(), c[3].AsDate()});
    return admitidos;
}

// Reads the latest version at or before the competence: with versions at 3 and 6, competence 5
// uses 3. A null incidence there gives none, with no return to an older version.
std::optional<int> TConsultaPlanilhaLancamentos::IncidenciaIrrf(DbContext& db, int verba, int competencia) {
    const DbRows r = ReadRows(db,
                              "select VER.BDCODINCIDIRRF from KPX_BASE_TVERBAS_REF VER where VER.BDCODVER = ? and VER.BDREFVER = "
                              "(select max(BDREFVER) from KPX_BASE_TVERBAS_REF where BDCODVER = ? and BDREFVER <= ?)",
                              {verba, verba, competencia});
    if (r.rows.empty() || r.rows.front()[0].IsNull()) return std::nullopt;
    return r.rows.front()[0].AsInt32();
}

std::string TConsultaPlanilhaLancamentos::Descricao(DbContext& db, const char* tabela, const char* colunaCodigo,
                                                    const char* colunaDescricao, int64_t codigo) {
    // Table and column names cannot be bound as parameters, so they pass through CheckedIdentifier
    // before joining the text; the code is bound. An unknown code gives an empty description.
    const DbRows r = ReadRows(db,
                              "select " + std::string(CheckedIdentifier(colunaDescricao)) + " from " +
                                  std::string(CheckedIdentifier(tabela)) + " where " +
                                  std::string(CheckedIdentifier(colunaCodigo)) + " = ?",
                              {codigo});
    return r.rows.empty() ? std::string() : r.rows.front()[0].AsString();
}

}  // namespace pm
