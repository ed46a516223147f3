#pragma once
#include "platform/vekcontrols/TFieldsContainerFolha.h"
#include "platform/vekcontrols/TfrConsulta_Padrao_VEK.h"

namespace pm {

class TFichaRaisMGR;

// "Consulta ficha RAIS": the RAIS sheet rows of the company and employee typed in the register
// (each when typed), the search list of its competence; the chosen row goes back to it.
class TfrConsultaFichaRais : public TfrConsulta_Padrao_VEK {
public:
    explicit TfrConsultaFichaRais(TComponent* owner);
    TFieldsContainerFolha* fcConsulta;

protected:
    TDAOFactory* SetDAOFactory() override;
    void FormCreate() override;

private:
    TFichaRaisMGR* FFichaRais = nullptr;
};

}  // namespace pm
