#pragma once
#include <string>

#include "platform/screens/paycontrols/TfrProcesso_GRCS_Padrao.h"

namespace pm {

class TEdit_Codigo_Search_VEK;
class TPanel;
class TSpeedButton;

// "Emissão de GRCS patronal": the employer's union contribution by its capital and its patronal
// union's table.
class TfrProcessoGRCSPatronal : public TfrProcesso_GRCS_Padrao {
public:
    explicit TfrProcessoGRCSPatronal(TComponent* owner);

    // The heading on a line of its own above the union (beside the guide's fields it would widen
    // the screen past a 1366-pixel display).
    TPanel* pnTipoGRCS;
    TLabel* lbTipoGRCS;
    TLabel* lbCODSINPAT;
    TEdit_Codigo_Search_VEK* edCODSINPAT;
    TSpeedButton* spConsSindicatoPatronal;

    std::string getTipoColWeb() const { return "E"; }

protected:
    void SetCriaDaoFactory() override;
    void SetFiltroImposto() override;
};

}  // namespace pm
