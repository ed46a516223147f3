#pragma once
#include <string>

#include "platform/vekcontrols/TfrConsulta_Padrao_Grid.h"

namespace pm {

class TFieldsContainerFolha;
class TKPX_BASE_TEXPCAGEDMGR;
class TKPX_EMP_TEXPCAGEDMGR;

// "Consulta de exportações para o Caged": the stored CAGED exports per company and, below, the
// employees the chosen export carried. Opened from the export screen or a company field, it lists
// only that company.
class TfrConsultaExportacaoCaged : public TfrConsulta_Padrao_Grid {
public:
    explicit TfrConsultaExportacaoCaged(TComponent* owner);

    TFieldsContainerFolha* fcExportacoes;
    TFieldsContainerFolha* fcColaboradores;

    // "MM/YYYY" for a competence, "DD/MM/YYYY" for a day, any other length as stored.
    static std::string CompetenciaOuData(const std::string& valor);

protected:
    TDAOFactory* SetDAOFactory() override;
    TDAOFactory* SetDAOFactoryAggregate() override;
    void FormCreate() override;
    void RefreshGridAux() override;

private:
    TKPX_BASE_TEXPCAGEDMGR* exportacoes_ = nullptr;
    TKPX_EMP_TEXPCAGEDMGR* colaboradores_ = nullptr;
};

}  // namespace pm
