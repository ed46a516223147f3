/*
 * Fetches the stored calculations of one contributor's services for one month, in whatever company
 * they were made, and returns them as a list. Both public methods end in the same query; a flag
 * decides whether the month is matched against the INSS or the IR reference, and with it the sort
 * order. The flag goes back in the result beside the rows.
 */
#include "platform/paycontrols/autonomo/TServicosAutonomoMes.h"

#include "platform/db/DbContext.h"
#include "platform/db/DbRows.h"
#include "platform/db/Transaction.h"

namespace pm {
namespace {

TServicosAutonomoMes LeServicos(DbContext& db, bool inss, int terceiro, int ref) {
    const std::string sql =
        std::string("select C.BDCODEMP, C.BDCODTER, C.BDCODSERV, C.BDDATASERV, C.BDHORASERV, C.BDDATAPAGSERV, C.BDBASEINSS, "
                    "C.BDVALORINSS, C.BDBASEIRSERV, C.BDVALORIR, (select coalesce(sum(V.BDVALOR), 0) from "
                    "KPXF_BASE_CALC_TERC_VERBAS V join KPX_BASE_TVERBAS B on B.BDCODVER = V.BDCODVER where V.BDCODEMP = "
                    "C.BDCODEMP and V.BDCODTER = C.BDCODTER and V.BDCODSERV = C.BDCODSERV and (B.BDCLAVER starting with "
                    "'0.030.0.1' or B.BDCLAVER starting with '1.040.0.1')) from KPXF_BASE_CALC_TERC C where C.BDCODTER = ? and ") +
        (inss ? "C.BDREFINSSSERV = ? order by C.BDDATASERV, C.BDHORASERV, C.BDCODEMP, C.BDCODSERV"
              : "C.BDREFIRSERV = ? order by C.BDDATAPAGSERV, C.BDDATASERV, C.BDHORASERV, C.BDCODEMP, C.BDCODSERV");
    Transaction t(db.Connection(), DbContext::ReadOptions());
    const DbRows rows = t.Query(sql, {terceiro, ref});
    TServicosAutonomoMes s;
    s.inss = inss;
    for (const auto& r : rows.rows) {
        TServicoAutonomoMes l;
        // Columns are taken by position, so a change in the select list must be repeated here.
        l.empresa = r[0].AsInt32();
        l.terceiro = r[1].AsInt32();
        l.servico = r[2].AsInt32();
        l.data = r[3].IsNull() ? TDateTime_VEK() : r[3].AsDate();
        l.hora = r[4].IsNull() ? std::string() : r[4].AsString();
        l.pagamento = r[5].IsNull() ? TDateTime_VEK() : r[5].AsDate();
        l.baseInss = r[6].AsCurrency();
        l.valorInss = r[7].AsCurrency();
        l.baseBrutaIr = r[8].AsCurrency();
        l.valorIr = r[9].AsCurrency();
        l.pensao = r[10].AsCurrency();
        s.linhas.push_back(std::move(l));
    }
    return s;
}

}  // namespace

TServicosAutonomoMes TServicosAutonomoMes::DoMesInss(DbContext& db, int terceiro, int refInss) { return LeServicos(db, true, terceiro, refInss); }
TServicosAutonomoMes TServicosAutonomoMes::DoMesIr(DbContext& db, int terceiro, int refIr) { return LeServicos(db, false, terceiro, refIr); }

}  // namespace pm
