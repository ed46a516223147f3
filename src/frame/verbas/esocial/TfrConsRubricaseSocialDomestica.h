#pragma once
#include "platform/vekcontrols/TFieldsContainerFolha.h"
#include "platform/vekcontrols/TfrConsulta_Padrao_VEK.h"

namespace pm {

class TConfigRubricaeSocialDomesticaMGR;
class TMemo;

// "Consulta de rubricas do ^eSocial - ^Domésticos": the domestic rubricas with their types and
// incidences, the description of the selected one below the grid. A standard rubrica is never
// deleted here. Its rights are those of the rubrica register.
class TfrConsRubricaseSocialDomestica : public TfrConsulta_Padrao_VEK {
public:
    explicit TfrConsRubricaseSocialDomestica(TComponent* owner);

    TFieldsContainerFolha* fcRubricas;
    TMemo* mmDESCRICAO;

protected:
    TDAOFactory* SetDAOFactory() override;
    void FormCreate() override;
    void RegistroSelecionado(int registro) override;
    std::string MotivoNaoExclui(int registro) const override;

private:
    TConfigRubricaeSocialDomesticaMGR* rubricas_ = nullptr;
};

}  // namespace pm
