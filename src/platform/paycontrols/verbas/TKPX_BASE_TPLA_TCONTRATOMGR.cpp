/*
 * Lists and deletes the verba entries typed for an intermittent call and reads the call's own data
 * for display. Select_Consulta opens its rows on this manager, SetDadosPanel reads through a
 * pooled handle and leaves them alone, and DeleteLanc is static and works in a transaction of its
 * own.
 */
#include "platform/paycontrols/verbas/TKPX_BASE_TPLA_TCONTRATOMGR.h"

#include "platform/core/TDateTime_VEK.h"
#include "platform/core/Texts.h"
#include "platform/dao/TSQLMGR.h"
#include "platform/db/DbContext.h"
#include "platform/db/Transaction.h"

namespace pm {

bool TKPX_BASE_TPLA_TCONTRATOMGR::DeleteLanc(DbContext& db, int codEmp, int codCol, int codContTi, int codVer) {
    Transaction t(db.Connection(), db.WriteOptions());
    // The four keys together name one entry. An exception here leaves before the Commit, and the
    // count of deleted rows becomes the result only after it.
    const uint64_t apagadas = t.Execute("delete from KPX_BASE_TPLA_TCONTRATO where BDCODEMP = ? and BDCODCOL = ? and "
                                       "BDCODCONTTI = ? and BDCODVER = ?",
                                       {codEmp, codCol, codContTi, codVer});
    t.Commit();
    return apagadas > 0;
}

void TKPX_BASE_TPLA_TCONTRATOMGR::Select_Consulta(int empresa, int colaborador, int contrato, int verba) {
    // Each key is bound twice, once for the test and once for the comparison: with `contrato` 0,
    // "0 <= 0" holds and entries of every call pass. The left join keeps an entry whose verba is
    // not in the register.
    CommandText("select P.BDCODEMP, P.BDCODCOL, P.BDCODCONTTI, P.BDCODVER, V.BDDESCVER, V.BDTIPOCODVER, P.BDREFLANC, "
                "P.BDVALLANC, P.BDCODTIPO, cast(null as varchar(100)) as BDDESCTIPO from KPX_BASE_TPLA_TCONTRATO P "
                "left join KPX_BASE_TVERBAS V on (V.BDCODVER = P.BDCODVER) "
                "where (? <= 0 or P.BDCODEMP = ?) and (? <= 0 or P.BDCODCOL = ?) and (? <= 0 or P.BDCODCONTTI = ?) and "
                "(? <= 0 or P.BDCODVER = ?) order by P.BDCODEMP, P.BDCODCOL, P.BDCODCONTTI, P.BDCODVER",
                CommandMode::Open, {empresa, empresa, colaborador, colaborador, contrato, contrato, verba, verba});
}

TKPX_BASE_TPLA_TCONTRATOMGR::TPainelContrato TKPX_BASE_TPLA_TCONTRATOMGR::SetDadosPanel(int empresa, int colaborador,
                                                                                       int contrato) const {
    TPainelContrato painel;
    TSQLMGRHandle sql = TSQLMGR::getSQLMgr_do_Pool(Db());
    sql->CommandText("select BDDATACONVTI, BDHORACONVTI, BDCOMUNICCONVTI, BDDATAINISERVTI, BDDATAFIMSERVTI from "
                     "KPX_EMP_TINTERMITENTE where BDCODEMP = ? and BDCODCOL = ? and BDCODCONTTI = ?",
                     CommandMode::Open, {empresa, colaborador, contrato});
    if (sql->IsEmpty()) return painel;
    // A null column becomes an empty text and is not formatted as a date.
    auto data = [&](const char* c) { return sql->FN(c).IsNull() ? std::string() : sql->FN(c).AsDate().GetParseToStr(FmtDate); };
    auto texto = [&](const char* c) { return sql->FN(c).IsNull() ? std::string() : std::string(Trim(sql->FN(c).AsString())); };
    painel.convocacao = data("BDDATACONVTI");
    painel.hora = texto("BDHORACONVTI");
    painel.descricao = texto("BDCOMUNICCONVTI");
    painel.inicio = data("BDDATAINISERVTI");
    painel.fim = data("BDDATAFIMSERVTI");
    return painel;
}

}  // namespace pm
