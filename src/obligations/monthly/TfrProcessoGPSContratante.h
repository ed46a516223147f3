#pragma once
#include "platform/screens/paycontrols/TfrProcessoGPSContratanteFolhaEF.h"

namespace pm {

class TComboBox;
class TPanel;
class TSpeedButton;

// The contractors' GPS by participant or by cost centre: the kind chosen enables its field, and
// only the enabled field narrows the invoices.
class TfrProcessoGPSContratante : public TfrProcessoGPSContratanteFolhaEF {
public:
    explicit TfrProcessoGPSContratante(TComponent* owner);

    TLabel* lbTipoNF;
    TComboBox* cbTipoNF;
    TLabel* lbCODTPCC;
    TEdit_Codigo_Search_VEK* edCODTPCC;
    TPanel* pnCODTPCC;
    TSpeedButton* spCODTPCC;

    void cbTipoNFChange(TObject* sender);

protected:
    void FormShow() override;
    void SetFiltroImposto() override;
};

}  // namespace pm
