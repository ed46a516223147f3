/*
 * Reads facts of one employee's contract with one query per method; the methods share no state and
 * need no order, and a missing row comes back as an empty date or zeros.
 */
#include "entries/TConsultaVerdeAmarelo.h"

#include "platform/db/DbContext.h"
#include "platform/db/DbRows.h"
#include "platform/db/ReadRows.h"

namespace pm {

TDateTime_VEK TConsultaVerdeAmarelo::Admissao(DbContext& db, int empresa, int colaborador) {
    const DbRows r =
        ReadRows(db, "select BDDATAADMCOL from KPX_EMP_TCOLCON where BDCODEMP = ? and BDCODCOL = ?", {empresa, colaborador});
    // The row can exist with a null admission, so both cases give the empty date.
    return r.rows.empty() || r.rows.front()[0].IsNull() ? TDateTime_VEK() : r.rows.front()[0].AsDate();
}

TDateTime_VEK TConsultaVerdeAmarelo::RescisaoNoMes(DbContext& db, int empresa, int colaborador, const TDateTime_VEK& data) {
    // Both ends of the month count, and a null date cannot satisfy between, so a returned row
    // holds a date.
    const DbRows r = ReadRows(db,
                              "select first 1 BDDATARESCISAO from KPX_EMP_TRESCISAO where BDCODEMP = ? and BDCODCOL = ? and "
                              "BDDATARESCISAO between ? and ? order by BDDATARESCISAO",
                              {empresa, colaborador, data.FirstDayOfMonth(), data.LastDayOfMonth()});
    return r.rows.empty() ? TDateTime_VEK() : r.rows.front()[0].AsDate();
}

TConsultaVerdeAmarelo::Categorias TConsultaVerdeAmarelo::CategoriasNaCompetencia(DbContext& db, int empresa, int colaborador,
                                                                                 int competencia) {
    // The newest row not after the competence is in force: with rows at 202001 and 202006,
    // competence 202003 takes 202001.
    const DbRows r = ReadRows(db,
                              "select first 1 BDCATEGORIACOL, BDCATEGORIAESOCIAL from KPXF_EMP_TCOLCON_FGTSGPS where BDCODEMP = ? "
                              "and BDCODCOL = ? and BDREFCOL <= ? order by BDREFCOL desc",
                              {empresa, colaborador, competencia});
    if (r.rows.empty()) return {};
    const DbRow& c = r.rows.front();
    return {c[0].IsNull() ? 0 : c[0].AsInt32(), c[1].IsNull() ? 0 : c[1].AsInt32()};
}

}  // namespace pm
