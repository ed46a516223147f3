#pragma once
#include "platform/paycontrols/tables/TIrMGR.h"
#include "platform/vekcontrols/TfrConsulta_Padrao_VEK.h"
#include "platform/vekcontrols/TFieldsContainerFolha.h"

namespace pm {

// The consults of the IR tables. Opened from a code edit (F9), each narrows its rows by the
// codes typed in the edit's masters and brings the chosen row's keys back to the screen.

// "Consulta de tabelas de IRRF".
class TfrConsultaTabIr : public TfrConsulta_Padrao_VEK {
public:
    explicit TfrConsultaTabIr(TComponent* owner);
    TFieldsContainerFolha* fcTabIr;

protected:
    TDAOFactory* SetDAOFactory() override;
    void FormCreate() override;

private:
    TIrMGR* tabelas_ = nullptr;
};

}  // namespace pm
