/*
 * Keeps the record of agreements exported to Empregador Web, identified by company, employee and
 * agreement start. For reading, a period of one company is loaded into a map and then looked up by
 * employee and date. For writing, records are queued one at a time and stored together by the
 * commit call; nothing reaches the table before it.
 */
#include "platform/staff/managers/TKPX_BASE_TEMPREGADORWEB_EXPMGR.h"

#include <fmt/format.h>

#include "platform/core/Error.h"
#include "platform/db/DbContext.h"
#include "platform/db/Filter.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"

namespace pm {

TKPX_BASE_TEMPREGADORWEB_EXPMGR::TKPX_BASE_TEMPREGADORWEB_EXPMGR(DbContext& db, TComponent* owner)
    : TDAOFactory(db, owner, false, "KPX_BASE_TEMPREGADORWEB_EXP") {}

bool TKPX_BASE_TEMPREGADORWEB_EXPMGR::Select_Exportacao(int empresa, int colaborador, const TDateTime_VEK& inicioAcordo) {
    Select(Filter().Where("BDCODEMP", empresa).Where("BDCODCOL", colaborador).Where("BDDATAACORDO", inicioAcordo));
    return !IsEmpty();
}

// Both ends of the period are included. The map is replaced on each load and its key has no
// company, so lookups answer only for the company loaded last.
void TKPX_BASE_TEMPREGADORWEB_EXPMGR::Select_ExportacoesPeriodo(int empresa, const TDateTime_VEK& inicio, const TDateTime_VEK& fim) {
    Select(Filter()
               .Where("BDCODEMP", empresa)
               .Where("BDDATAACORDO", FilterOp::GreaterOrEqual, inicio)
               .Where("BDDATAACORDO", FilterOp::LessOrEqual, fim));
    exportados_.clear();
    for (First(); !Eof(); Next())
        exportados_[{FN("BDCODCOL").AsInteger(), FN("BDDATAACORDO").AsDate().SysDays()}] = {DataExportacao(), HoraExportacao()};
    Close();
}

std::optional<TKPX_BASE_TEMPREGADORWEB_EXPMGR::TExportado> TKPX_BASE_TEMPREGADORWEB_EXPMGR::Exportacao(
    int colaborador, const TDateTime_VEK& inicioAcordo) const {
    const auto e = exportados_.find({colaborador, inicioAcordo.SysDays()});
    if (e == exportados_.end()) return std::nullopt;
    return e->second;
}

std::string TKPX_BASE_TEMPREGADORWEB_EXPMGR::DataExportacao() const { return FN("BDDATAEXP").AsDate().ToString(); }

std::string TKPX_BASE_TEMPREGADORWEB_EXPMGR::HoraExportacao() const {
    // The time of day is split from whole seconds: 52389 gives 14:33:09.
    const auto segundos = std::chrono::duration_cast<std::chrono::seconds>(FN("BDHORAEXP").Value().AsTime()).count();
    return fmt::format("{:02}:{:02}:{:02}", segundos / 3600, segundos / 60 % 60, segundos % 60);
}

// This order is the contract for the queued values, which are bound by position to the same list.
const std::vector<std::string>& TKPX_BASE_TEMPREGADORWEB_EXPMGR::Colunas() {
    static const std::vector<std::string> colunas{
        "BDCODEMP",  "BDCODCOL",    "BDTIPOINSCRICAO", "BDTIPOADESAO", "BDDIASDURACAO", "BDTIPOCONTA",  "BDDATAEXP",
        "BDDATAADM", "BDDATANASC",  "BDDATAACORDO",    "BDHORAEXP",    "BDINSCRICAO",   "BDCNO",        "BDCPF",
        "BDPIS",     "BDNOME",      "BDNOMEMAE",       "BDCODBANCO",   "BDAGENCIA",     "BDDVAGENCIA",  "BDCONTA",
        "BDDVCONTA", "BDARQUIVO",   "BDPERCREDUCAO",   "BDULTSALARIO", "BDPENSALARIO",  "BDANTSALARIO", "BDDATAANTECIPACAO",
        "BDTIPOARQUIVO"};
    return colunas;
}

void TKPX_BASE_TEMPREGADORWEB_EXPMGR::PostEmpregadorWeb(DbParams valores) {
    // Only the count is checked; two values in swapped positions would pass and land in each
    // other's columns.
    if (valores.size() != Colunas().size())
        throw Error("registro do Empregador Web com " + std::to_string(valores.size()) + " valores para " +
                    std::to_string(Colunas().size()) + " colunas");
    pendentes_.push_back(std::move(valores));
}

void TKPX_BASE_TEMPREGADORWEB_EXPMGR::CommitEmpregadorWeb() {
    // The queue is emptied before writing, so after a failed write the caller must post the
    // records again. The clear is needed because a moved-from vector has no guaranteed content.
    std::vector<DbParams> registros = std::move(pendentes_);
    pendentes_.clear();
    if (registros.empty()) return;
    std::string colunas, marcas;
    for (const std::string& coluna : Colunas()) {
        colunas += (colunas.empty() ? "" : ", ") + coluna;
        marcas += marcas.empty() ? "?" : ", ?";
    }
    Transaction escrita(Db().Connection(), Db().WriteOptions());
    // Exporting the same agreement again updates its row instead of adding a second one. The
    // statement is prepared once and run for each record, all within one transaction.
    const auto comando = escrita.Prepared("update or insert into KPX_BASE_TEMPREGADORWEB_EXP (" + colunas + ") values (" + marcas +
                                          ") matching (BDCODEMP, BDCODCOL, BDDATAACORDO)");
    for (const DbParams& valores : registros) comando->Execute(valores);
    escrita.Commit();
}

}  // namespace pm
