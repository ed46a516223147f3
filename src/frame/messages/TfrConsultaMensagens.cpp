/*
 * Lists messages by code and description, loading them through a manager created in SetDAOFactory.
 */
#include "frame/messages/TfrConsultaMensagens.h"


namespace pm {

TfrConsultaMensagens::TfrConsultaMensagens(TComponent* owner) : TfrConsulta_Padrao_VEK(owner) {
    SetCaption("Consulta de mensagens");
    fcMensagens = Add<TFieldsContainerFolha>("fcMensagens");
    fcMensagens->AddColuna("bdcodmen", "Código").SetChave();
    fcMensagens->AddColuna("bddescmen", "Descrição");
    fcMensagens->SetGrid(grGrid_Padrao_VEK);
}

TDAOFactory* TfrConsultaMensagens::SetDAOFactory() {
    mensagens_ = Possui(TMensagensMGR::CreateMgr(Servico<DbContext>(), this, false));
    return mensagens_;
}

void TfrConsultaMensagens::FormCreate() {
    TfrConsulta_Padrao_VEK::FormCreate();
    // The query comes after the base create step and needs mensagens_, which only SetDAOFactory
    // assigns.
    mensagens_->getConsultaMensagens();
}

}  // namespace pm
