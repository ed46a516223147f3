/*
 * Lists the IR tables and counts those marked principal.
 */
#include "platform/paycontrols/tables/TIrMGR.h"

#include "platform/db/Filter.h"
#include "platform/dao/TSQLMGR.h"

namespace pm {

void TIrMGR::GetConsultaTabIR() { Select(Filter(), {"BDCODIR"}); }

int TIrMGR::ContaPrincipais(std::optional<int> exceto) const {
    // The count runs on a pooled handle, so the rows this manager holds and its cursor stay as
    // they are.
    TSQLMGRHandle sql = TSQLMGR::getSQLMgr_do_Pool(Db());
    std::string text = "SELECT count(*) TEMIR FROM KPXF_TABELAS_TIR where UPPER(BDPRINCIPAL) = ?";
    DbParams params{"TRUE"};
    // A second parameter is added only together with its placeholder.
    if (exceto) {
        text += " and BDCODIR <> ?";
        params.push_back(*exceto);
    }
    sql->CommandText(text, CommandMode::Open, params);
    return sql->FN("TEMIR").AsInteger();
}

}  // namespace pm
