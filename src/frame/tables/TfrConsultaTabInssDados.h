#pragma once
#include "platform/paycontrols/tables/TInssDadosMGR.h"
#include "platform/paycontrols/tables/TInssFaixasMGR.h"
#include "platform/vekcontrols/TfrConsulta_Padrao_Grid.h"
#include "platform/vekcontrols/TFieldsContainerFolha.h"

namespace pm {

// "Consulta de faixas do INSS" of the competences: those of the table typed on the entry screen
// it serves (of every table when none is), the bands of the competence chosen below them.
class TfrConsultaTabInssDados : public TfrConsulta_Padrao_Grid {
public:
    explicit TfrConsultaTabInssDados(TComponent* owner);

    TFieldsContainerFolha* fcDados;

protected:
    TDAOFactory* SetDAOFactory() override;
    TDAOFactory* SetDAOFactoryAggregate() override;
    void RefreshGridAux() override;
    void FormCreate() override;

private:
    TInssDadosMGR* dados_ = nullptr;
    TInssFaixasMGR* faixas_ = nullptr;
};

}  // namespace pm
