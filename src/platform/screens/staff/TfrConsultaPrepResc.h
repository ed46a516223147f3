#pragma once
#include "platform/vekcontrols/TFieldsContainerFolha.h"
#include "platform/vekcontrols/TfrConsulta_Padrao_VEK.h"

namespace pm {

class TPrepRescMGR;

// "Consulta de motivos de rescisão": the termination reasons by code, with the eSocial reason and
// the FGTS fine of each; the chosen code goes back to the termination's reason field.
class TfrConsultaPrepResc : public TfrConsulta_Padrao_VEK {
public:
    explicit TfrConsultaPrepResc(TComponent* owner);

    TFieldsContainerFolha* fcMotivos;

protected:
    TDAOFactory* SetDAOFactory() override;
    void FormShow() override;

private:
    TPrepRescMGR* motivos_ = nullptr;
};

}  // namespace pm
