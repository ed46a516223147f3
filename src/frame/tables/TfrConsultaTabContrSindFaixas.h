#pragma once
#include "platform/paycontrols/tables/TContrSindFaixasMGR.h"
#include "platform/paycontrols/tables/TContrSindMGR.h"
#include "platform/vekcontrols/TFieldsContainerFolha.h"
#include "platform/vekcontrols/TfrConsulta_Padrao_Grid.h"

namespace pm {

// "Consulta de faixas das contribuições sindicais": the pairs of table and competence that have
// bands, with the bands of the pair selected below. Opened from the bands entry with a table
// typed, it lists only that table's and names it in its caption; the chosen pair goes back to
// the entry.
class TfrConsultaTabContrSindFaixas : public TfrConsulta_Padrao_Grid {
public:
    explicit TfrConsultaTabContrSindFaixas(TComponent* owner);

    TFieldsContainerFolha* fcCompetencias;

protected:
    TDAOFactory* SetDAOFactory() override;
    TDAOFactory* SetDAOFactoryAggregate() override;
    void RefreshGridAux() override;
    void FormCreate() override;

private:
    TContrSindMGR* competencias_ = nullptr;
    TContrSindFaixasMGR* faixas_ = nullptr;
};

}  // namespace pm
