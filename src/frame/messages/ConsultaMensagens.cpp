/*
 * Shows messages by code and description in a grid, filled by a manager that the form owns from
 * SetDAOFactory until FormDestroy.
 */
#include "frame/messages/ConsultaMensagens.h"

#include "platform/core/Errors.h"
#include "platform/veklink/HostContext.h"

namespace pm {

TfrConsultaMensagens::TfrConsultaMensagens(TComponent* owner) : TfrConsulta_Padrao_VEK(owner) {
    SetCaption("Consulta de mensagens");
    fcMensagens = Add<TFieldsContainerFolha>("fcMensagens");
    fcMensagens->AddColuna("bdcodmen", "Código").SetChave();
    fcMensagens->AddColuna("bddescmen", "Descrição");
    fcMensagens->SetPrivilegioForm("TfrProcessoMensagemColaborador");
    fcMensagens->SetGrid(grGrid_Padrao_VEK);
}

TDAOFactory* TfrConsultaMensagens::SetDAOFactory() {
    DbContext* db = Host().Db();
    if (db == nullptr) throw Error("A consulta de mensagens precisa do banco de dados do host");
    mensagens_ = TMensagensMGR::CreateMgr(*db, this, false);
    return mensagens_.get();
}

void TfrConsultaMensagens::FormCreate() {
    TfrConsulta_Padrao_VEK::FormCreate();
    // Needs SetDAOFactory to have run, as nothing else sets mensagens_.
    mensagens_->getConsultaMensagens();
}

void TfrConsultaMensagens::FormDestroy() {
    TfrConsulta_Padrao_VEK::FormDestroy();
    // Released after the base teardown, because the base was handed only a raw pointer to this
    // manager.
    mensagens_.reset();
}

}  // namespace pm
