#pragma once
#include "platform/vekcontrols/TFieldsContainerFolha.h"
#include "platform/vekcontrols/TfrConsulta_Padrao_VEK.h"

namespace pm {

class TBancosMGR;

// "Consulta de bancos": the banks by clearing code; the chosen code goes back to the edit it was
// opened from.
class TfrConsultaBancos : public TfrConsulta_Padrao_VEK {
public:
    explicit TfrConsultaBancos(TComponent* owner);

    TFieldsContainerFolha* fcBancos;

protected:
    TDAOFactory* SetDAOFactory() override;
    void FormCreate() override;

private:
    TBancosMGR* bancos_ = nullptr;
};

}  // namespace pm
