#pragma once
#include "platform/paycontrols/tables/TIrFaixasMGR.h"
#include "platform/vekcontrols/TfrConsulta_Padrao_VEK.h"
#include "platform/vekcontrols/TFieldsContainerFolha.h"

namespace pm {

// The bands of the competence typed in the opener's masters.
class TfrConsultaTabIRFaixas : public TfrConsulta_Padrao_VEK {
public:
    explicit TfrConsultaTabIRFaixas(TComponent* owner);
    TFieldsContainerFolha* fcFaixasIr;

protected:
    TDAOFactory* SetDAOFactory() override;
    void FormCreate() override;

private:
    TIrFaixasMGR* faixas_ = nullptr;
};

}  // namespace pm
