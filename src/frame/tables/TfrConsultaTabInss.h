#pragma once
#include "platform/paycontrols/tables/TInssMGR.h"
#include "platform/vekcontrols/TfrConsulta_Padrao_VEK.h"
#include "platform/vekcontrols/TFieldsContainerFolha.h"

namespace pm {

// "Consulta de tabelas do INSS": the INSS tables by code, with the rights of their register.
class TfrConsultaTabInss : public TfrConsulta_Padrao_VEK {
public:
    explicit TfrConsultaTabInss(TComponent* owner);

    TFieldsContainerFolha* fcTabInss;

protected:
    TDAOFactory* SetDAOFactory() override;
    void FormCreate() override;

private:
    TInssMGR* inss_ = nullptr;
};

}  // namespace pm
