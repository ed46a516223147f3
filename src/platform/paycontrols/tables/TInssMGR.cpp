/*
 * Lists the register of INSS tables and counts those marked principal, comparing the mark without
 * regard to case.
 */
#include "platform/paycontrols/tables/TInssMGR.h"

#include <string>

#include "platform/dao/TSQLMGR.h"

namespace pm {

void TInssMGR::getConsultaTabINSS() { Select(Filter(), {"BDCODINSS"}); }

int TInssMGR::ContaOutrasPrincipais(int codigo) const {
    std::string sql = "SELECT count(*) TEMINSS FROM KPXF_TABELAS_TINSS where UPPER(BDPRINCIPAL) = ?";
    DbParams params{std::string("TRUE")};
    if (codigo > 0) {
        // Leaves out the table being checked, so that its own stored mark does not count against
        // it.
        sql += " and BDCODINSS <> ?";
        params.push_back(codigo);
    }
    TSQLMGRHandle contagem = TSQLMGR::getSQLMgr_do_Pool(Db());
    contagem->CommandText(sql, CommandMode::Open, params);
    return contagem->FN("TEMINSS").AsInteger();
}

}  // namespace pm
