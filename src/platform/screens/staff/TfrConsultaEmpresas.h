#pragma once
#include "platform/vekcontrols/TfrConsulta_Padrao_VEK.h"
#include "platform/vekcontrols/TFieldsContainerFolha.h"

namespace pm {

class TEmpresasMGR;

// "Consulta de empresas": every company with its data in force at the working competence, by
// code, its CNPJ or CPF masked; the chosen code goes back to the edit it was opened from.
// Companies are deleted in their register, with their rows, not here.
class TfrConsultaEmpresas : public TfrConsulta_Padrao_VEK {
public:
    explicit TfrConsultaEmpresas(TComponent* owner);

    TFieldsContainerFolha* fcEmpresas;

protected:
    TDAOFactory* SetDAOFactory() override;
    void FormCreate() override;

private:
    TEmpresasMGR* empresas_ = nullptr;
};

}  // namespace pm
