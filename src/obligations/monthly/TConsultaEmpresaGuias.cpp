/*
 * Answers small questions about one company for the guide processes, with one query per call and
 * nothing kept between calls. Most methods turn a missing row into a neutral result (false, empty
 * text, 0 or no value), so the caller has to test for it.
 */
#include "obligations/monthly/TConsultaEmpresaGuias.h"

#include "platform/core/Texts.h"
#include "platform/db/DbContext.h"
#include "platform/db/DbRows.h"
#include "platform/db/ReadRows.h"
#include "platform/db/Transaction.h"

namespace pm {

bool TConsultaEmpresaGuias::Existe(DbContext& db, int empresa) {
    return !ReadRows(db, "select 1 from TEMPRESAS where BDCODEMP = ?", {empresa}).rows.empty();
}

// False has two meanings, a branch or a company that is not stored; Existe tells them apart.
bool TConsultaEmpresaGuias::EhMatriz(DbContext& db, int empresa) {
    const DbRows r = ReadRows(db, "select E.BDCODMATRIZ from TEMPRESAS E where E.BDCODEMP = ?", {empresa});
    return !r.rows.empty() && r.rows.front()[0].IsNull();
}

std::string TConsultaEmpresaGuias::Cnpj(DbContext& db, int empresa) {
    const DbRows r = ReadRows(db, "select BDCNPJEMP from TEMPRESAS where BDCODEMP = ?", {empresa});
    return r.rows.empty() ? std::string() : r.rows.front()[0].AsString();
}

std::string TConsultaEmpresaGuias::Documento(DbContext& db, int empresa) {
    // The inner select takes the auxiliary document of the newest reference row, and gives null
    // when the company has no such row.
    const DbRows r = ReadRows(db, "select E.BDCNPJEMP, (select first 1 R.BDDOCAUXILIAR from TEMPRESAS_REF R where R.BDCODEMP = "
                                  "E.BDCODEMP order by R.BDREFEMP desc) from TEMPRESAS E where E.BDCODEMP = ?",
                                  {empresa});
    if (r.rows.empty()) return {};
    const std::string auxiliar = r.rows.front()[1].IsNull() ? std::string() : r.rows.front()[1].AsString();
    // Only a length of exactly 15 counts; a text of 14 characters gives way to the CNPJ.
    return auxiliar.size() == 15 ? auxiliar : r.rows.front()[0].AsString();
}

// A company in the view without a web code of its own goes by its company code.
int TConsultaEmpresaGuias::CodigoVEKReport(DbContext& db, int empresa) {
    const DbRows web = ReadRows(db, "select coalesce(BDCODWEB, BDCODEMP) from VW_QTZ_EMP_VEKREPORT where BDCODEMP = ?", {empresa});
    return web.rows.empty() ? 0 : web.rows.front()[0].AsInt32();
}

std::optional<TConsultaEmpresaGuias::Contato> TConsultaEmpresaGuias::ContatoNaCompetencia(DbContext& db, int empresa, int competencia) {
    // With rows of 202401 and 202406, competence 202403 takes the one of 202401; a competence
    // before the first row gives no value.
    const DbRows r = ReadRows(db, "select first 1 VW.BDNOMEMP, VW.BDEMAILEMP, VW.BDREFEMP from TEMPRESAS_REF VW"
                                  " where VW.BDCODEMP = ? and VW.BDREFEMP <= ? order by VW.BDREFEMP desc",
                                  {empresa, competencia});
    if (r.rows.empty()) return std::nullopt;
    return Contato{r.rows.front()[0].AsString(), std::string(Trim(r.rows.front()[1].AsString()))};
}

// Unlike ContatoNaCompetencia, this reads the view, and a missing row and a blank e-mail both come
// back as empty text.
std::string TConsultaEmpresaGuias::EmailEmVigor(DbContext& db, int empresa, int competencia) {
    const DbRows r = ReadRows(db, "select first 1 BDEMAILEMP from VW_TEMPRESAS_REF where BDCODEMP = ? and BDREFEMP <= ? "
                                  "order by BDREFEMP desc",
                                  {empresa, competencia});
    return r.rows.empty() ? std::string() : std::string(Trim(r.rows.front()[0].AsString()));
}

TPerfilAcesso TConsultaEmpresaGuias::PerfilAcesso(DbContext& db, int empresa, const std::string& documentoEmpresa,
                                                  const std::string& documentoCertificado) {
    // The profile lookup works inside a transaction given by its caller, so one is opened here and
    // committed once the result is held.
    Transaction t(db.Connection(), DbContext::ReadOptions());
    const TPerfilAcesso perfil = PerfilAcessoCertificado(t, empresa, documentoEmpresa, documentoCertificado);
    t.Commit();
    return perfil;
}

}  // namespace pm
