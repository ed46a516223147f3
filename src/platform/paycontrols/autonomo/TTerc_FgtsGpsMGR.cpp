/*
 * Finds the category and the two freight shares that hold for a contributor in a competence,
 * namely those of the latest row not after it. This can be asked of the database for one
 * contributor, or answered in memory: Select_Historicos loads the rows of many contributors in one
 * query and Vigente then picks from one history without further reads.
 */
#include "platform/paycontrols/autonomo/TTerc_FgtsGpsMGR.h"

#include <string>

#include "platform/db/DbContext.h"
#include "platform/db/DbRows.h"
#include "platform/db/Transaction.h"

namespace pm {
namespace {

// BDCATEGORIATER, BDPERTRANSPINSSTER and BDPERTRANSPIRTER from column `i` on.
TTerc_FgtsGps LinhaFgtsGps(const DbRow& l, size_t i) {
    // `i` is 0 for Select_Calc and 2 for Select_Historicos, whose rows start with the code and the
    // reference. Null columns count as zero.
    TTerc_FgtsGps r;
    r.categoria = l[i].IsNull() ? 0 : l[i].AsInt32();
    r.GetPERTRANSPINSSTER = l[i + 1].IsNull() ? Currency() : l[i + 1].AsCurrency();
    r.GetPERTRANSPIRTER = l[i + 2].IsNull() ? Currency() : l[i + 2].AsCurrency();
    return r;
}

}  // namespace

TTerc_FgtsGps TTerc_FgtsGpsMGR::Select_Calc(int terceiro, int competencia) const {
    Transaction leitura(db_.Connection(), DbContext::ReadOptions());
    // With rows of 202401 and 202406, a competence of 202405 takes the one of 202401, and 202312
    // finds none.
    const DbRows linhas = leitura.Query(
        "select first 1 BDCATEGORIATER, BDPERTRANSPINSSTER, BDPERTRANSPIRTER from KPXF_BASE_TTERC_FGTSGPS "
        "where BDCODTER = ? and BDREFTER <= ? order by BDREFTER desc",
        {terceiro, competencia});
    leitura.Commit();
    return linhas.rows.empty() ? TTerc_FgtsGps() : LinhaFgtsGps(linhas.rows.front(), 0);
}

std::map<int, TTerc_FgtsGpsMGR::Historico> TTerc_FgtsGpsMGR::Select_Historicos(Transaction& leitura, std::string_view onde,
                                                                           const DbParams& params) {
    // Contributors without rows get no entry in the map. The order by BDREFTER is what Vigente
    // relies on, as the rows are appended in the order read.
    std::map<int, Historico> historicos;
    for (const DbRow& l : leitura
                              .Query("select BDCODTER, BDREFTER, BDCATEGORIATER, BDPERTRANSPINSSTER, BDPERTRANSPIRTER from "
                                     "KPXF_BASE_TTERC_FGTSGPS where BDCODTER in (" + std::string(onde) +
                                         ") order by BDCODTER, BDREFTER",
                                     params)
                              .rows)
        historicos[l[0].AsInt32()].emplace_back(l[1].AsInt32(), LinhaFgtsGps(l, 2));
    return historicos;
}

TTerc_FgtsGps TTerc_FgtsGpsMGR::Vigente(const Historico& historico, int competencia) {
    // by competence, ascending: the last one up to it
    TTerc_FgtsGps r;
    // A later match overwrites an earlier one, so the list must be ascending; an empty history, or
    // one that starts after the competence, leaves the zeros.
    for (const auto& [referencia, linha] : historico)
        if (referencia <= competencia) r = linha;
    return r;
}

}  // namespace pm
