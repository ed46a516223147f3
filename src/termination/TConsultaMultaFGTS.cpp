/*
 * Reads the figures for the FGTS fine of a termination and stores the base and balance typed for
 * it. Depositos and Decimo each open and close their own read transaction, while GravaBase writes
 * in the transaction it is given and leaves the commit to its caller.
 */
#include "termination/TConsultaMultaFGTS.h"

#include "platform/dao/TDAOFactory.h"
#include "platform/db/DbContext.h"
#include "platform/db/DbRows.h"
#include "platform/db/Transaction.h"
#include "platform/screens/paycontrols/TContabilizacaoSaldoFGTSMgr.h"

namespace pm {

TConsultaMultaFGTS::TDepositos TConsultaMultaFGTS::Depositos(DbContext& db, int empresa, int colaborador, int competencia,
                                                            std::optional<int> motivo) {
    const SqlCommand mes = TContabilizacaoSaldoFGTSMgr::GetSelectCalcMesResc(empresa, colaborador, competencia);
    Transaction leitura(db.Connection(), DbContext::ReadOptions());
    const DbRows r = leitura.Query(mes.sql, mes.params);
    // Without a reason no query is made, and the empty rows leave `grrf` unset further down.
    const DbRows grrf = motivo ? leitura.Query("select PRESC.BDGRRFPRES from KPX_BASE_TPREPRESC PRESC where PRESC.BDCODPRES = ?",
                                               {*motivo})
                               : DbRows{};
    leitura.Commit();
    // The select must answer at least one row, whose columns are read by position; a change of
    // their order in GetSelectCalcMesResc has to be followed here.
    const DbRow& l = r.rows.front();
    TDepositos d;
    d.mesAnterior = l[0].AsCurrency();
    d.mes = l[1].AsCurrency();
    d.saldo = l[2].AsCurrency();
    d.percentual = l[3].AsCurrency();
    d.temRescisao = l[4].AsString() == "TRUE";
    // The code stays unset for no reason given, for a reason not found and for a null code alike.
    if (!grrf.rows.empty() && !grrf.rows.front()[0].IsNull()) d.grrf = grrf.rows.front()[0].AsInt32();
    return d;
}

TBasesResc::TFGTS13DoMes TConsultaMultaFGTS::Decimo(DbContext& db, int empresa, int colaborador, int competencia,
                                                   bool fgtsDigital) {
    Transaction leitura(db.Connection(), DbContext::ReadOptions());
    const TBasesResc::TFGTS13DoMes d = TBasesResc::FGTS13DoMes(leitura, empresa, colaborador, competencia, fgtsDigital);
    leitura.Commit();
    return d;
}

void TConsultaMultaFGTS::GravaBase(Transaction& t, int empresa, int colaborador, Currency base, Currency saldo,
                                   std::optional<int> origem) {
    // Without `origem` the column BDORIGEMVALFGTS is left out of the update, so its stored value
    // remains. An employee without a termination row matches nothing, and no row is created.
    if (!origem)
        t.Execute("update KPX_EMP_TRESCISAO set BDBASEMULTAFGTS = ?, BDSALDOFGTS = ? where BDCODEMP = ? and BDCODCOL = ?",
                  {base, saldo, empresa, colaborador});
    else
        t.Execute("update KPX_EMP_TRESCISAO set BDBASEMULTAFGTS = ?, BDSALDOFGTS = ?, BDORIGEMVALFGTS = ? where BDCODEMP = ? "
                  "and BDCODCOL = ?",
                  {base, saldo, *origem, empresa, colaborador});
}

}  // namespace pm
