#pragma once
#include <memory>
#include <string>

#include "platform/staff/managers/TConfigVerbasMGR.h"

namespace pm {

// An incidence a domestic rubrica declares: the list's column, and the pay item's column of the
// base it takes part in (0: none). In the order the rubrica register keeps them (INSS, FGTS, IRRF).
struct TIncidenciaDomestica {
    const char* coluna;
    const char* colunaVerba;
};
inline constexpr TIncidenciaDomestica kIncidenciasDomesticas[] = {
    {"INSS", "BDINSSVER"}, {"FGTS", "BDFGTSVER"}, {"IRRF", "BDIRVER"}};
// How the list shows an incidence of a pay item.
inline const char* TextoIncidencia(bool incide) { return incide ? "Sim" : "Não"; }

// The pay items of a domestic employer's rubrica (KPX_BASE_TRUBRICAS_DOM_VER), with whether each
// takes part in the INSS, FGTS and IRRF bases ("Sim" / "Não" under kColunasIncidencia).
class TVerbasConfigRubricaeSocialDomesticaMGR : public TConfigVerbasMGR {
public:
    static constexpr const char* kTable = "KPX_BASE_TRUBRICAS_DOM_VER";

    TVerbasConfigRubricaeSocialDomesticaMGR(DbContext& db, TComponent* owner, bool cad)
        : TConfigVerbasMGR(db, owner, cad, kTable, "BDCODIGO", "BDCODVER") {}
    static std::unique_ptr<TVerbasConfigRubricaeSocialDomesticaMGR> CreateMgr(DbContext& db, TComponent* owner, bool cad) {
        return std::make_unique<TVerbasConfigRubricaeSocialDomesticaMGR>(db, owner, cad);
    }

protected:
    std::string ColunasExtras() const override;
};

}  // namespace pm
