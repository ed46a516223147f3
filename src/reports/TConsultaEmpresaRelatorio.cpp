/*
 * Reads single facts about a company for the reports, each method with its own query and nothing
 * kept between calls. Some methods take the DbContext and query through TSQLMGR. The others take a
 * Transaction, so they read within the work the caller has already begun. A company without a row
 * gives an empty result, or its own code in the case of the head office.
 */
#include "reports/TConsultaEmpresaRelatorio.h"

#include "platform/dao/TSQLMGR.h"
#include "platform/db/DbRows.h"
#include "platform/db/Transaction.h"

namespace pm {

std::optional<std::pair<std::string, std::string>> TConsultaEmpresaRelatorio::Destinatario(DbContext& db, int empresa) {
    TSQLMGR q(db);
    // Descending order with "first 1" picks the highest BDREFEMP, whatever competence is being
    // reported.
    q.CommandText("select first 1 BDEMAILEMP, BDNOMEMP from TEMPRESAS_REF where BDCODEMP = ? order by BDREFEMP desc",
                  CommandMode::Open, {empresa});
    if (q.Eof()) return std::nullopt;
    const DbValue email = q.FN("BDEMAILEMP").Value(), nome = q.FN("BDNOMEMP").Value();
    return std::pair{email.IsNull() ? std::string() : email.AsString(), nome.IsNull() ? std::string() : nome.AsString()};
}

std::string TConsultaEmpresaRelatorio::Personalizacao(DbContext& db, int empresa, int competencia) {
    TSQLMGR q(db);
    // With data from 202301 and 202401, competence 202312 takes the footer of 202301.
    q.CommandText("select first 1 BDPERSONALIZACAO from TEMPRESAS_REF where BDCODEMP = ? and BDREFEMP <= ? order by "
                  "BDREFEMP desc",
                  CommandMode::Open, {empresa, competencia});
    return q.Eof() ? std::string() : q.FN("BDPERSONALIZACAO").Value().AsString();
}

std::optional<TConsultaEmpresaRelatorio::TFaseamento> TConsultaEmpresaRelatorio::Faseamento(DbContext& db, int empresa) {
    TSQLMGR q(db);
    q.CommandText("select BDOPCAOESOCIAL, BDREFINIDCTFWEB, BDDATAFGTSDIGITAL from KPX_ESOCIAL_TFASEAMENTO where BDCODEMP = ?",
                  CommandMode::Open, {empresa});
    if (q.Eof()) return std::nullopt;
    TFaseamento f;
    const DbValue opcao = q.FN("BDOPCAOESOCIAL").Value(), inicio = q.FN("BDREFINIDCTFWEB").Value(),
                  digital = q.FN("BDDATAFGTSDIGITAL").Value();
    // A null column leaves its field unset, so a caller can tell a missing value from a zero.
    if (!opcao.IsNull()) f.opcao = opcao.AsInt32();
    if (!inicio.IsNull()) f.inicioDctfWeb = inicio.AsInt32();
    if (!digital.IsNull()) f.fgtsDigital = digital.AsDate();
    return f;
}

int TConsultaEmpresaRelatorio::Matriz(Transaction& t, int empresa) {
    const DbRows matriz = t.Query("select coalesce(BDCODMATRIZ, BDCODEMP) from TEMPRESAS where BDCODEMP = ?", {empresa});
    // A company without a head office already gets its own code from the coalesce; this covers a
    // code that has no row.
    return matriz.rows.empty() ? empresa : matriz.rows[0][0].AsInt32();
}

Currency TConsultaEmpresaRelatorio::Compensacao(Transaction& t, int empresa, int competencia) {
    const DbRows compensacao = t.Query(
        "select sum(BDVALCOMPENSACAO) from KPXF_EMP_TCOMPENSACAO_GPS where BDCODEMP = ? and BDREFGPS = ?", {empresa, competencia});
    // A sum without grouping gives exactly one row even when nothing matches, so rows[0] exists.
    return compensacao.rows[0][0].AsCurrency();
}

std::vector<std::pair<int, std::optional<int>>> TConsultaEmpresaRelatorio::EmpresasEMatrizes(Transaction& t) {
    std::vector<std::pair<int, std::optional<int>>> empresas;
    // A missing head office is left as none here, while Matriz puts the company's own code in its
    // place.
    for (const DbRow& r : t.Query("select BDCODEMP, BDCODMATRIZ from TEMPRESAS").rows)
        empresas.emplace_back(r[0].AsInt32(), r[1].IsNull() ? std::nullopt : std::optional<int>(r[1].AsInt32()));
    return empresas;
}

}  // namespace pm
