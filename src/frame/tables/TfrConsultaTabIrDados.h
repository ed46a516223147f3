#pragma once
#include "platform/paycontrols/tables/TIrDadosMGR.h"
#include "platform/paycontrols/tables/TIrFaixasMGR.h"
#include "platform/ui/TStrings.h"
#include "platform/vekcontrols/TfrConsulta_Padrao_Grid.h"
#include "platform/vekcontrols/TFieldsContainerFolha.h"

namespace pm {

// The competences of an IR table (of the table typed in the opener's master edit) with their
// bands in the detail grid; the kind shown as its text.
class TfrConsultaTabIrDados : public TfrConsulta_Padrao_Grid {
public:
    explicit TfrConsultaTabIrDados(TComponent* owner);
    TFieldsContainerFolha* fcDadosIr;
    TFieldsContainerFolha* fcFaixasIr;

protected:
    TDAOFactory* SetDAOFactory() override;
    TDAOFactory* SetDAOFactoryAggregate() override;
    void RefreshGridAux() override;
    void FormCreate() override;

private:
    TStrings tipos_;
    TIrDadosMGR* dados_ = nullptr;
    TIrFaixasMGR* faixas_ = nullptr;
};

}  // namespace pm
