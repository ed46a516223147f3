#include "platform/staff/managers/TKPX_BASE_TEMPREGADORWEB_EXPMGR.h"

#include <fmt/format.h>

#include "platform/db/Filter.h"

namespace pm {

TKPX_BASE_TEMPREGADORWEB_EXPMGR::TKPX_BASE_TEMPREGADORWEB_EXPMGR(DbContext& db, TComponent* owner)
    : TDAOFactory(db, owner, false, "KPX_BASE_TEMPREGADORWEB_EXP") {}

bool TKPX_BASE_TEMPREGADORWEB_EXPMGR::Select_Exportacao(int empresa, int colaborador, const TDateTime_VEK& inicioAcordo) {
    Select(Filter().Where("BDCODEMP", empresa).Where("BDCODCOL", colaborador).Where("BDDATAACORDO", inicioAcordo));
    return !IsEmpty();
}

std::string TKPX_BASE_TEMPREGADORWEB_EXPMGR::DataExportacao() const { return FN("BDDATAEXP").AsDate().ToString(); }

std::string TKPX_BASE_TEMPREGADORWEB_EXPMGR::HoraExportacao() const {
    const auto segundos = std::chrono::duration_cast<std::chrono::seconds>(FN("BDHORAEXP").Value().AsTime()).count();
    return fmt::format("{:02}:{:02}:{:02}", segundos / 3600, segundos / 60 % 60, segundos % 60);
}

void TKPX_BASE_TEMPREGADORWEB_EXPMGR::PostEmpregadorWeb(TRegistro registro) { pendentes_.push_back(std::move(registro)); }

void TKPX_BASE_TEMPREGADORWEB_EXPMGR::CommitEmpregadorWeb() {
    std::vector<SqlCommand> comandos;
    comandos.reserve(pendentes_.size());
    for (const TRegistro& registro : pendentes_) {
        SqlCommand c;
        std::string colunas, marcas;
        for (const auto& [coluna, valor] : registro) {
            colunas += (colunas.empty() ? "" : ", ") + coluna;
            marcas += marcas.empty() ? "?" : ", ?";
            c.params.push_back(valor);
        }
        c.sql = "update or insert into KPX_BASE_TEMPREGADORWEB_EXP (" + colunas + ") values (" + marcas +
                ") matching (BDCODEMP, BDCODCOL, BDDATAACORDO)";
        comandos.push_back(std::move(c));
    }
    pendentes_.clear();
    if (!comandos.empty()) Executa_Script(comandos);
}

}  // namespace pm
