#pragma once
#include "platform/paycontrols/tables/TSalFamFaixasMGR.h"
#include "platform/vekcontrols/TfrConsulta_Padrao_Grid.h"
#include "platform/vekcontrols/TFieldsContainerFolha.h"

namespace pm {

// "Consulta de salários família": the competences that have bands, and beside them the bands of
// the one selected; brings the competence back. Its rights are those of the salário-família table.
class TfrConsultaTabSalFam : public TfrConsulta_Padrao_Grid {
public:
    explicit TfrConsultaTabSalFam(TComponent* owner);

    TFieldsContainerFolha* fcSalFam;

protected:
    TDAOFactory* SetDAOFactory() override;
    TDAOFactory* SetDAOFactoryAggregate() override;
    void RefreshGridAux() override;
    void FormCreate() override;

private:
    TSalFamFaixasMGR* competencias_ = nullptr;
    TSalFamFaixasMGR* faixas_ = nullptr;
};

}  // namespace pm
