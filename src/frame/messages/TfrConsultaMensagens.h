#pragma once
#include "platform/vekcontrols/TfrConsulta_Padrao_VEK.h"
#include "platform/vekcontrols/TFieldsContainerFolha.h"
#include "platform/dao/TMensagensMGR.h"

namespace pm {

// "Consulta de mensagens": the messages of the pay slips and receipts, by code, for the screens
// that choose one; its rights are those of the messages process TfrProcessoMensagemColaborador.
class TfrConsultaMensagens : public TfrConsulta_Padrao_VEK {
public:
    explicit TfrConsultaMensagens(TComponent* owner);

    TFieldsContainerFolha* fcMensagens;

protected:
    TDAOFactory* SetDAOFactory() override;
    void FormCreate() override;

private:
    TMensagensMGR* mensagens_ = nullptr;
};

}  // namespace pm
