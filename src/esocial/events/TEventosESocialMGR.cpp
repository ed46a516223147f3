/*
 * Reads the eSocial event log in two steps. Select_Consulta opens the filtered list without the
 * XML, and GetXml then fetches the XML of the row the manager stands on, using the company and
 * code columns that the list brought.
 */
#include "esocial/events/TEventosESocialMGR.h"

#include "platform/dao/TDAOField.h"
#include "platform/db/DbContext.h"
#include "platform/db/DbRows.h"
#include "platform/db/Transaction.h"

namespace pm {

void TEventosESocialMGR::Select_Consulta(int empresa, std::optional<int> tipo, std::optional<int> status, int refInicial,
                                         int refFinal) {
    // The event's own description wins over that of its kind. The left joins keep an event whose
    // kind or status has no row in its table. The competence is cut from the number: 202403 gives
    // mod 3, padded to "03", and 202403 / 100 = 2024, so "03/2024"; null or zero gives an empty
    // text.
    std::string sql =
        "select A.BDCODEMP, A.BDCODIGO, T.BDEVENTO, coalesce(A.BDDESCRICAO, T.BDDESCRICAO) as BDDESCEVENTO, "
        "case when coalesce(A.BDREFARQ, 0) = 0 then '' else lpad(mod(A.BDREFARQ, 100), 2, '0') || '/' || "
        "(A.BDREFARQ / 100) end as BDCOMPETENCIA, S.BDDESCRICAO as BDSITUACAO, A.BDMOTIVO, A.BDIDEVENTO, A.BDRECIBO, "
        "A.BDDATAGERADO, A.BDHORAGERADO, A.BDCODTIPO, A.BDSTATUS, A.BDREFARQ from KPX_ESOCIAL_TARQUIVO A "
        "left join KPX_ESOCIAL_TTIPOEVENTO T on T.BDCODTIPO = A.BDCODTIPO "
        "left join KPX_ESOCIAL_TSTATUSEVENTO S on S.BDSTATUS = A.BDSTATUS where A.BDCODEMP = ?";
    // Placeholders are positional, so each filter adds its text and its value together and in the
    // same order.
    DbParams params{empresa};
    if (tipo) {
        sql += " and A.BDCODTIPO = ?";
        params.emplace_back(*tipo);
    }
    if (status) {
        sql += " and A.BDSTATUS = ?";
        params.emplace_back(*status);
    }
    // A lower bound also drops events whose competence is null or zero.
    if (refInicial != 0) {
        sql += " and A.BDREFARQ >= ?";
        params.emplace_back(refInicial);
    }
    if (refFinal != 0) {
        sql += " and A.BDREFARQ <= ?";
        params.emplace_back(refFinal);
    }
    CommandText(sql + " order by A.BDCODIGO desc", CommandMode::Open, params);
}

std::string TEventosESocialMGR::GetXml() const {
    if (IsEmpty()) return {};
    Transaction t(Db().Connection(), DbContext::ReadOptions());
    const DbRows r = t.Query("select BDXML from KPX_ESOCIAL_TARQUIVO_XML where BDCODEMP = ? and BDCODIGO = ?",
                             {FN("BDCODEMP").AsInteger(), FN("BDCODIGO").AsInteger()});
    return r.rows.empty() ? std::string() : r.rows.front()[0].AsString();
}

}  // namespace pm
