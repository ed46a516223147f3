#pragma once
#include "platform/vekcontrols/TFieldsContainerFolha.h"
#include "platform/vekcontrols/TfrConsulta_Padrao_VEK.h"

namespace pm {

class TFeriadosMGR;

// "Consulta de feriados": every holiday of the register by code, with its date or its day and
// month of every year and whose it is; the chosen code goes back to the edit it was opened from.
// It takes the rights of the holiday register.
class TfrConsultaFeriados : public TfrConsulta_Padrao_VEK {
public:
    explicit TfrConsultaFeriados(TComponent* owner);

    TFieldsContainerFolha* fcFeriados;

protected:
    TDAOFactory* SetDAOFactory() override;
    void FormCreate() override;

private:
    TFeriadosMGR* feriados_ = nullptr;
};

}  // namespace pm
