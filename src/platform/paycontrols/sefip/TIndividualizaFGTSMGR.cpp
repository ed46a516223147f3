/*
 * Loads the summed FGTS of a competence into memory and keeps the competence beside it, so that
 * TIndSefip later writes under the same one. Each call replaces the previous selection.
 */
#include "platform/paycontrols/sefip/TIndividualizaFGTSMGR.h"

#include "platform/db/DbContext.h"
#include "platform/db/DbRows.h"
#include "platform/db/Transaction.h"

namespace pm {

void TIndividualizaFGTSMGR::SelectProcessoWithCount(const SqlCommand& empresas, int competencia) {
    competencia_ = competencia;
    linhas_.clear();
    // The competence goes first because its placeholder precedes those of the company condition.
    DbParams params{competencia};
    params.insert(params.end(), empresas.params.begin(), empresas.params.end());
    Transaction t(db_.Connection(), DbContext::ReadOptions());
    // The parentheses keep an "or" in the condition from escaping the competence filter; TIndSefip
    // relies on the order by company.
    DbRows r = t.Query("select BDCODEMP, BDCODCOL, BDTIPOFN, sum(BDBFGTS) BASE, sum(BDFGTS) FGTS from VW_KPXF_FGTS_INDIVIDUALIZACAO "
                       "where BDREF = ?" + (empresas.sql.empty() ? std::string() : " and (" + empresas.sql + ")") +
                           " group by BDCODEMP, BDCODCOL, BDTIPOFN order by BDCODEMP, BDCODCOL, BDTIPOFN",
                       params);
    for (size_t i = 0; i < r.rows.size(); ++i)
        linhas_.push_back({r.At(i, "BDCODEMP").AsInt32(), r.At(i, "BDCODCOL").AsInt32(), r.At(i, "BDTIPOFN").AsInt32(),
                           r.At(i, "BASE").AsCurrency(), r.At(i, "FGTS").AsCurrency()});
    FCount = static_cast<int>(linhas_.size());
}

}  // namespace pm
