#pragma once
#include "platform/vekcontrols/TFieldsContainerFolha.h"
#include "platform/vekcontrols/TfrConsulta_Padrao_VEK.h"

namespace pm {

class TImpostoMGR;

// "Consulta de impostos": the taxes of the register by code. Opened from the "Imposto:" field of a
// guide it lists the taxes of that guide's document only (the GPS codes on the GPS, the DARF codes
// on the DARF, the collection codes on the SEFIP file); the chosen code goes back to the field.
// It takes the rights of the tax register.
class TfrConsultaImpostos : public TfrConsulta_Padrao_VEK {
public:
    explicit TfrConsultaImpostos(TComponent* owner);

    TFieldsContainerFolha* fcImpostos;

    void SetListaObj(const TListaObj& lista) override;

protected:
    TDAOFactory* SetDAOFactory() override;
    void FormCreate() override;

private:
    TImpostoMGR* impostos_ = nullptr;
};

}  // namespace pm
