#pragma once
#include "platform/paycontrols/tables/TKPXF_TABELAS_TIRREDITENSMGR.h"
#include "platform/paycontrols/tables/TKPXF_TABELAS_TIRREDUCAOMGR.h"
#include "platform/vekcontrols/TfrConsulta_Padrao_Grid.h"
#include "platform/vekcontrols/TFieldsContainerFolha.h"

namespace pm {

// The reductions of an IR table with the calculation kinds of each in the detail grid.
class TfrConsultaTabIRReducao : public TfrConsulta_Padrao_Grid {
public:
    explicit TfrConsultaTabIRReducao(TComponent* owner);
    TFieldsContainerFolha* fcReducao;
    TFieldsContainerFolha* fcItens;

protected:
    TDAOFactory* SetDAOFactory() override;
    TDAOFactory* SetDAOFactoryAggregate() override;
    void RefreshGridAux() override;
    void FormCreate() override;

private:
    TKPXF_TABELAS_TIRREDUCAOMGR* reducoes_ = nullptr;
    TKPXF_TABELAS_TIRREDITENSMGR* itens_ = nullptr;
};

}  // namespace pm
