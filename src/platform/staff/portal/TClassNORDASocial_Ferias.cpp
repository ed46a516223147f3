/*
 * Maintains the portal's vacation rows inside the caller's transaction. SetFerias chooses the
 * vacation for the single-row methods, and SetFiltro the collective vacations for the bulk
 * removal. Both save overloads share one upsert and differ only in where the enjoyment data comes
 * from: the stored vacation or the caller.
 */
#include "platform/staff/portal/TClassNORDASocial_Ferias.h"

#include "platform/core/Error.h"
#include "platform/db/DbRows.h"
#include "platform/db/Transaction.h"

namespace pm {
namespace {

// The vacation's row: its key, enjoyment, days, payment and where it came from.
constexpr const char* kGrava =
    "update or insert into KPXF_EMP_NORDA_FERIAS (BDCODEMP, BDCODCOL, BDINIPERAQUISFE, BDCODFE, BDINIPERGOZOFE, "
    "BDFIMPERGOZOFE, BDQTDGOZOFE, BDQTDABONOFE, BDDATAPAGFE, BDORIGEM) values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?) "
    "matching (BDCODEMP, BDCODCOL, BDINIPERAQUISFE, BDCODFE)";

}  // namespace

// Call before saving or deleting a single row: until then the key holds zero codes. The object can
// be reused for another vacation by calling this again.
void TClassNORDASocial_Ferias::SetFerias(int empresa, int colaborador, const TDateTime_VEK& iniPerAquis, int codigo) {
    empresa_ = empresa;
    colaborador_ = colaborador;
    iniPerAquis_ = iniPerAquis;
    codigo_ = codigo;
}

void TClassNORDASocial_Ferias::GravaTabelaNORDASocial(Transaction& t) const {
    // Reads through t, so it sees a vacation saved earlier in the same transaction; the select's
    // column order is what f[0] to f[4] rely on below.
    const DbRows ferias = t.Query(
        "select BDINIPERGOZOFE, BDFIMPERGOZOFE, BDQTDGOZOFE, BDQTDABONOFE, BDDATAPAGFE from KPX_EMP_TFERIAS where "
        "BDCODEMP = ? and BDCODCOL = ? and BDINIPERAQUISFE = ? and BDCODFE = ?",
        {empresa_, colaborador_, iniPerAquis_, codigo_});
    if (ferias.rows.empty())
        throw Error("registro do portal: as férias " + std::to_string(codigo_) + " do colaborador " +
                    std::to_string(colaborador_) + " não estão gravadas");
    const DbRow& f = ferias.rows.front();
    // The origin is cut to its first 60 bytes before it is stored.
    t.Execute(kGrava, {empresa_, colaborador_, iniPerAquis_, codigo_, f[0], f[1], f[2], f[3], f[4], origem_.substr(0, 60)});
}

// Skips the query and the check that the vacation exists, so the caller must pass the values it
// has just stored.
void TClassNORDASocial_Ferias::GravaTabelaNORDASocial(Transaction& t, const TGozo& gozo) const {
    t.Execute(kGrava, {empresa_, colaborador_, iniPerAquis_, codigo_, gozo.inicio, gozo.fim, gozo.dias, gozo.diasAbono,
                       gozo.pagamento, origem_.substr(0, 60)});
}

// Really deletes the row, leaving no mark of the deletion; a key without a row is no error.
void TClassNORDASocial_Ferias::ExcluiTabelaNORDASocial(Transaction& t) const {
    t.Execute("delete from KPXF_EMP_NORDA_FERIAS where BDCODEMP = ? and BDCODCOL = ? and BDINIPERAQUISFE = ? and BDCODFE = ?",
              {empresa_, colaborador_, iniPerAquis_, codigo_});
}

int TClassNORDASocial_Ferias::ExcluiTabelaNORDASocialFiltro(Transaction& t) const {
    // An incomplete filter is refused before any row is touched.
    if (!filtro_.Completo()) throw Error("registro do portal: exclusão de férias coletivas sem a empresa ou o início");
    // Must run while the rows of KPX_EMP_TFERIAS_COLETIVAS still exist, since they decide which
    // portal rows go. Employee and days are each bound twice, once for the test against 0 that
    // switches the condition off: employee 0 takes the whole company, and days 0 takes vacations
    // of whatever length.
    return static_cast<int>(t.Execute(
        "delete from KPXF_EMP_NORDA_FERIAS fer where fer.BDCODEMP = ? and (? = 0 or fer.BDCODCOL = ?) and exists (select 1 "
        "from KPX_EMP_TFERIAS_COLETIVAS ferc where ferc.BDCODEMP = fer.BDCODEMP and ferc.BDCODCOL = fer.BDCODCOL and "
        "ferc.BDINIPERAQUISFE = fer.BDINIPERAQUISFE and ferc.BDCODFE = fer.BDCODFE and ferc.BDINIFER = ? and "
        "(? = 0 or coalesce(ferc.BDQTDDIAS, 0) = ?))",
        {filtro_.empresa, filtro_.colaborador, filtro_.colaborador, filtro_.inicio, filtro_.dias, filtro_.dias}));
}

}  // namespace pm
