#pragma once
#include "platform/paycontrols/tables/TContrSindMGR.h"
#include "platform/vekcontrols/TFieldsContainerFolha.h"
#include "platform/vekcontrols/TfrConsulta_Padrao_VEK.h"

namespace pm {

// "Consulta de contribuições sindicais patronais": the contribution tables by code.
class TfrConsultaTabContrSind : public TfrConsulta_Padrao_VEK {
public:
    explicit TfrConsultaTabContrSind(TComponent* owner);

    TFieldsContainerFolha* fcTabelas;

protected:
    TDAOFactory* SetDAOFactory() override;
    void FormCreate() override;

private:
    TContrSindMGR* tabelas_ = nullptr;
};

}  // namespace pm
