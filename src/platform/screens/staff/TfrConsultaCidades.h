#pragma once
#include "platform/vekcontrols/TFieldsContainerFolha.h"
#include "platform/vekcontrols/TfrConsulta_Padrao_VEK.h"

namespace pm {

class TCidadeMGR;

// "Consulta de cidades": the cities by name with their state; the chosen code goes back to the
// edit it was opened from.
class TfrConsultaCidades : public TfrConsulta_Padrao_VEK {
public:
    explicit TfrConsultaCidades(TComponent* owner);

    TFieldsContainerFolha* fcCidades;

protected:
    TDAOFactory* SetDAOFactory() override;
    void FormCreate() override;

private:
    TCidadeMGR* cidades_ = nullptr;
};

}  // namespace pm
