#pragma once
#include "platform/vekcontrols/TFieldsContainerFolha.h"
#include "platform/vekcontrols/TfrConsulta_Padrao_VEK.h"

namespace pm {

class TBancosAgMGR;

// "Consulta de agências bancárias": the branches of the bank typed in the opener's bank edit
// (the master of the edit it was opened from), else of every bank.
class TfrConsultaBancosAg : public TfrConsulta_Padrao_VEK {
public:
    explicit TfrConsultaBancosAg(TComponent* owner);

    TFieldsContainerFolha* fcAgencias;

    void SetListaObj(const TListaObj& lista) override;

protected:
    TDAOFactory* SetDAOFactory() override;
    void FormCreate() override;

private:
    TBancosAgMGR* agencias_ = nullptr;
};

}  // namespace pm
