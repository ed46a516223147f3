/*
 * Reads what the DCTFWeb process needs to know before and after its web-service calls: the errors
 * and documents stored for a scheduled run, the company's REINF flags and its latest accepted
 * eSocial closing or reopening. The two reads of stored answers share one four-part key, and the
 * methods keep no state between calls.
 */
#include "obligations/monthly/TConsultaDCTFWeb.h"

#include "platform/core/Texts.h"
#include "platform/db/DbContext.h"
#include "platform/db/DbRows.h"
#include "platform/db/ReadRows.h"
#include "platform/vekcontrols2/TipoEventoESocial.h"

namespace pm {
namespace {

// Both queries on the answers name their key columns in this order; a change here has to be made
// in both.
DbParams ChaveAgendamentoDCTFWeb(const TConsultaDCTFWeb::Agendamento& a) { return {a.agendamento, a.empresa, a.plano, a.ordem}; }

}  // namespace

std::vector<std::string> TConsultaDCTFWeb::ErrosDasRespostas(DbContext& db, const Agendamento& agendamento) {
    // Status 3 is what selects an answer as failed; the other statuses are left out.
    const DbRows erros = ReadRows(db,
                                  "select BDMENSAGEMERRO from KQX_EMP_TRETORNO_IC where BDCODAGENDAMENTO = ? and BDCODEMP = ? "
                                  "and BDCODPLANOTOLVE = ? and BDORDEMAGENDAMENTO = ? and BDSTATUS = 3 order by BDCODRETORNO",
                                  ChaveAgendamentoDCTFWeb(agendamento));
    std::vector<std::string> mensagens;
    for (const DbRow& e : erros.rows) mensagens.push_back(e[0].AsString());
    return mensagens;
}

std::vector<TConsultaDCTFWeb::Documento> TConsultaDCTFWeb::DocumentosDasRespostas(DbContext& db, const Agendamento& agendamento) {
    // Answers without a document are skipped, and the content is handed on as stored, still
    // zipped.
    const DbRows rows = ReadRows(db,
                                 "select BDID_SERVICO, BDPDF from KQX_EMP_TRETORNO_IC where BDPDF is not null and BDID_SERVICO in "
                                 "(7, 8, 9) and BDCODAGENDAMENTO = ? and BDCODEMP = ? and BDCODPLANOTOLVE = ? and "
                                 "BDORDEMAGENDAMENTO = ? order by BDCODRETORNO",
                                 ChaveAgendamentoDCTFWeb(agendamento));
    std::vector<Documento> documentos;
    for (const DbRow& linha : rows.rows) documentos.push_back({linha[0].AsInt32(), linha[1].AsString()});
    return documentos;
}

std::optional<TConsultaDCTFWeb::SemReinf> TConsultaDCTFWeb::Reinf(DbContext& db, int empresa) {
    const DbRows r = ReadRows(db,
                              "select coalesce(BDNAOEXISTEREINF, 'False'), coalesce(BDNAOEXISTEREINFRET, 'False') from "
                              "TEMPRESAS where BDCODEMP = ?",
                              {empresa});
    // No value means an unknown company, which differs from a stored one with both flags false. A
    // null flag reads as 'False'.
    if (r.rows.empty()) return std::nullopt;
    return SemReinf{ToUpper(r.rows.front()[0].AsString()) == "TRUE", ToUpper(r.rows.front()[1].AsString()) == "TRUE"};
}

// The latest is decided by the date and then the time of the return, not by the competence. Both
// ends of the range are included, and a null yearly flag counts as not yearly.
int TConsultaDCTFWeb::UltimoFechamentoAceito(DbContext& db, int empresa, bool anual, int de, int ate) {
    const DbRows r = ReadRows(db,
                              "select first 1 BDCODTIPO from KPX_ESOCIAL_TARQUIVO where BDCODEMP = ? and BDSTATUS = ? and "
                              "BDCODTIPO in (?, ?) and coalesce(BDAPURACAOANUAL, 'FALSE') = ? and BDREFARQ between ? and ? "
                              "order by BDDATARETORNO desc, BDHORARETORNO desc",
                              {empresa, kStatusEvtAceito, kEvtS1298, kEvtS1299, anual ? "TRUE" : "FALSE", de, ate});
    return r.rows.empty() ? 0 : r.rows.front()[0].AsInt32();
}

}  // namespace pm
