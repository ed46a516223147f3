#pragma once
#include "platform/screens/paycontrols/TfrProcesso_Darf_Padrao_Folha.h"

namespace pm {

class TComboBox;
class TDarfEmitidosFolhaPISMGR;

// "Emissão de Darf PIS": the DARF 8301 of the PIS on a non-profit entity's payroll of the
// competence; for 03 to 05/2020 it offers the payment term the COVID-19 ordinances postponed.
class TfrProcessoDarfPIS : public TfrProcesso_Darf_Padrao_Folha {
public:
    explicit TfrProcessoDarfPIS(TComponent* owner);

    TLabel* lbTIPOFOLHA;
    TComboBox* cbTIPOFOLHA;

    void cbTIPOFOLHAExit(TObject* sender);
    TDarfEmitidosFolhaPISMGR& PIS();

protected:
    void FormCreate() override;
    void SetCriaDaoFactory() override;
    void SetFiltroImposto() override;
    int ImpostoProposto(int empresa, int competencia) override;
    TDateTime_VEK VencimentoProposto(int empresa, int competencia) override;
};

}  // namespace pm
