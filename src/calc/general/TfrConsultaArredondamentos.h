#pragma once
#include "platform/vekcontrols/TFieldsContainerFolha.h"
#include "platform/vekcontrols/TfrConsulta_Padrao_VEK.h"

namespace pm {

class TArredondamentoMGR;

// "Consulta de arredondamentos": the amounts the net pay of the stored normal payrolls was rounded
// up by, per competence, of what the control it was opened from shows (an employee edit or a
// calculation grid). Read only.
class TfrConsultaArredondamentos : public TfrConsulta_Padrao_VEK {
public:
    explicit TfrConsultaArredondamentos(TComponent* owner);

    TFieldsContainerFolha* ContainerArred;

protected:
    TDAOFactory* SetDAOFactory() override;
    void FormCreate() override;

private:
    TArredondamentoMGR* FDAOArred = nullptr;
};

}  // namespace pm
