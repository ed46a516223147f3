/*
 * Keeps one portal row per company, employee and period code, for a saved period as well as for a
 * deleted one. A save copies the stored period into it; a deletion blanks the dates and days and
 * sets BDEXCLUIDO.
 */
#include "platform/staff/portal/TClassNORDASocial_Contrato_Verde_Amarelo_Lancamento.h"

#include "platform/core/Error.h"
#include "platform/db/DbRows.h"
#include "platform/db/Transaction.h"

namespace pm {

void TClassNORDASocial_Contrato_Verde_Amarelo_Lancamento::GravaTabelaNORDASocial(Transaction& t) const {
    // The period must already be written in t when this is called: its dates and days are read
    // back from the table, and a missing row throws.
    const DbRows periodo = t.Query("select BDDATAINI, BDDATAFIM, BDDIASPRAZO from KPX_EMP_TVERDE_AMARELO where BDCODEMP = ? "
                                   "and BDCODCOL = ? and BDCODCONT = ?",
                                   {empresa_, colaborador_, codigo_});
    if (periodo.rows.empty())
        throw Error("registro do portal: o período " + std::to_string(codigo_) + " do colaborador " +
                    std::to_string(colaborador_) + " não está gravado");
    const DbRow& p = periodo.rows.front();
    // Matching on the key overwrites the earlier row, so a period deleted and then saved again
    // returns to 'FALSE' with its dates.
    t.Execute("update or insert into KPX_EMP_NORDA_VERDE_AMARELO (BDCODEMP, BDCODCOL, BDCODCONT, BDDATAINI, BDDATAFIM, "
              "BDDIASPRAZO, BDEXCLUIDO, BDORIGEM, BDDATAGRAVACAO, BDNORDAIMP) values (?, ?, ?, ?, ?, ?, 'FALSE', ?, "
              "current_timestamp, null) matching (BDCODEMP, BDCODCOL, BDCODCONT)",
              {empresa_, colaborador_, codigo_, p[0], p[1], p[2], origem_});
}

void TClassNORDASocial_Contrato_Verde_Amarelo_Lancamento::ExcluiTabelaNORDASocial(Transaction& t) const {
    // An upsert, not a delete: the row stays as the mark of the deletion and is created when the
    // key had none. The period itself is not read here.
    t.Execute("update or insert into KPX_EMP_NORDA_VERDE_AMARELO (BDCODEMP, BDCODCOL, BDCODCONT, BDDATAINI, BDDATAFIM, "
              "BDDIASPRAZO, BDEXCLUIDO, BDORIGEM, BDDATAGRAVACAO, BDNORDAIMP) values (?, ?, ?, null, null, null, 'TRUE', ?, "
              "current_timestamp, null) matching (BDCODEMP, BDCODCOL, BDCODCONT)",
              {empresa_, colaborador_, codigo_, origem_});
}

}  // namespace pm
