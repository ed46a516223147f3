#pragma once
#include "platform/paycontrols/tables/TSalMinMGR.h"
#include "platform/vekcontrols/TfrConsulta_Padrao_VEK.h"
#include "platform/vekcontrols/TFieldsContainerFolha.h"

namespace pm {

// "Consulta de salários mínimos": the minimum wage of each competence stored, for the minimum-wage
// table, whose rights it takes.
class TfrConsultaTabSalMin : public TfrConsulta_Padrao_VEK {
public:
    explicit TfrConsultaTabSalMin(TComponent* owner);

    TFieldsContainerFolha* fcSalMin;

protected:
    TDAOFactory* SetDAOFactory() override;
    void FormCreate() override;

private:
    TSalMinMGR* salMin_ = nullptr;
};

}  // namespace pm
