#pragma once
#include "platform/paycontrols/tables/TInssFaixasMGR.h"
#include "platform/vekcontrols/TfrConsulta_Padrao_VEK.h"
#include "platform/vekcontrols/TFieldsContainerFolha.h"

namespace pm {

// "Consulta de faixas do INSS" of the bands: those of the table and competence typed in the
// master edits of the edit it was opened from.
class TfrConsultaTabInssFaixas : public TfrConsulta_Padrao_VEK {
public:
    explicit TfrConsultaTabInssFaixas(TComponent* owner);

    TFieldsContainerFolha* fcFaixas;

protected:
    TDAOFactory* SetDAOFactory() override;
    void FormCreate() override;

private:
    TInssFaixasMGR* faixas_ = nullptr;
};

}  // namespace pm
