#pragma once
#include "platform/vekcontrols/TFieldsContainerFolha.h"
#include "platform/vekcontrols/TfrConsulta_Padrao_VEK.h"

namespace pm {

class TVerbasMGR;

// "Consulta de verbas": the active pay items of the register by code, with their classification
// and kind. Opened from a verba edit that offers only some classifications (the worksheets'), it
// lists only those; the chosen code goes back to the edit. From the menu it lists them all.
class TfrConsultaVerbas : public TfrConsulta_Padrao_VEK {
public:
    explicit TfrConsultaVerbas(TComponent* owner);

    TFieldsContainerFolha* fcVerbas;

protected:
    TDAOFactory* SetDAOFactory() override;
    void FormShow() override;

private:
    TVerbasMGR* verbas_ = nullptr;
};

}  // namespace pm
