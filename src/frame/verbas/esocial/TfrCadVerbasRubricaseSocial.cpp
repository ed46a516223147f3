#include "frame/verbas/esocial/TfrCadVerbasRubricaseSocial.h"

#include <algorithm>

#include "platform/db/DbContext.h"
#include "platform/db/DbRows.h"
#include "platform/db/Transaction.h"
#include "platform/staff/managers/TVerbasConfigRubricaeSocialMGR.h"
#include "platform/vekcontrols/TInconsistencias_VEK.h"
#include "platform/vekcontrols2/TevtTabRubricaZorel.h"

namespace pm {

TfrCadVerbasRubricaseSocial::TfrCadVerbasRubricaseSocial(TComponent* owner)
    : TfrListaVerbasESocial(owner, "Configuração de verbas para rubrica do ^eSocial") {}

TConfigVerbasMGR* TfrCadVerbasRubricaseSocial::CriaLista() {
    rubricas_ = Possui(TVerbasConfigRubricaeSocialMGR::CreateMgr(Servico<DbContext>(), this, false));
    return rubricas_;
}

void TfrCadVerbasRubricaseSocial::VerbasDoCodigo(Transaction& t, int codigo, std::vector<int>& verbas) {
    auto acrescenta = [&verbas](int verba) {
        if (std::find(verbas.begin(), verbas.end(), verba) == verbas.end()) verbas.push_back(verba);
    };
    if (!t.Query("select BDCODVER from VW_KPX_BASE_TVERBAS_REF where BDCODVER = ?", {codigo}).rows.empty()) {
        acrescenta(codigo);
        return;
    }
    const DbRows grupo = t.Query("select VER.BDCLAVER from KPX_BASE_TVERBAS VER where VER.BDCODVER = ?", {codigo});
    if (grupo.rows.empty()) return;
    const std::string classe = grupo.rows.front()[0].AsString();
    // The pay items below the group that no key declares on their own follow the group.
    const DbRows abaixo = t.Query(
        "select VER.BDCODVER from KPX_BASE_TVERBAS VER join VW_KPX_BASE_TVERBAS_REF REF on REF.BDCODVER = VER.BDCODVER "
        "where VER.BDCLAVER starting with ? and not exists (select 1 from KPX_BASE_TRUBRICAESOCIAL_VER RUB where "
        "RUB.BDCODVER = VER.BDCODVER) order by VER.BDCODVER",
        {classe});
    for (const DbRow& r : abaixo.rows) acrescenta(r[0].AsInt32());
}

void TfrCadVerbasRubricaseSocial::GravaJunto(Transaction& t, const std::vector<int>& alterados) {
    std::vector<int> verbas;
    for (int codigo : alterados) VerbasDoCodigo(t, codigo, verbas);
    const TDateTime_VEK dataEvento = Host().WP_DATA_ATUAL();
    for (int verba : verbas) {
        TevtTabRubricaZorel evento(Servico<DbContext>(), this);
        evento.FCodVerba = verba;
        evento.FDelete = false;
        evento.FDataEvento = dataEvento;
        evento.SetInconsistencia(*Inconsistencias);
        evento.FAltPosteriores = rubricas_->FCheckRefUpdate == TCheckRefUpdate::arPosteriores;
        evento.SetTransacao(t);
        evento.ExecuteTabela(false);
    }
}

}  // namespace pm
