#include "support/TestScreens.h"

#include "platform/core/Errors.h"
#include "platform/veklink/HostContext.h"

namespace pm::test {

TfrCadMensagemTeste::TfrCadMensagemTeste(TComponent* owner) : TfrCadastro_Padrao_VEK(owner) {
    SetCaption("Cadastro de mensagens");
    lbCODMEN = Add<TLabel>("lbCODMEN");
    lbCODMEN->SetCaption("Código:");
    edCODMEN = Add<TEdit_Codigo_Padrao>("edCODMEN");
    lbDESCMEN = Add<TLabel>("lbDESCMEN");
    lbDESCMEN->SetCaption("* Descrição:");
    edDESCMEN = Add<TEdit>("edDESCMEN");
    edDESCMEN->SetMaxLength(200);
    lbTXTMEN = Add<TLabel>("lbTXTMEN");
    lbTXTMEN->SetCaption("Texto:");
    mmTXTMEN = Add<TMemo>("mmTXTMEN");
    ContainerFolha = Add<TFieldsContainerFolha>("ContainerFolha");
    ContainerFolha->Add("BDCODMEN", edCODMEN, lbCODMEN).SetNovoCodigo();
    ContainerFolha->Add("BDDESCMEN", edDESCMEN, lbDESCMEN).SetObrigatorio();
    ContainerFolha->Add("BDTXTMEN", mmTXTMEN, lbTXTMEN);
}

void TfrCadMensagemTeste::FormCreate() {
    TfrCadastro_Padrao_VEK::FormCreate();
    DbContext* db = Host().Db();
    if (db == nullptr) throw Error("Cadastro de mensagens sem banco de dados");
    mensagens_ = TMensagensMGR::CreateMgr(*db, this, true);
    SetFieldsContainer(*mensagens_, *ContainerFolha);
    ContainerFolha->SetSearch("TfrConsultaMensagens");
}

void TfrCadMensagemTeste::FormDestroy() {
    TfrCadastro_Padrao_VEK::FormDestroy();
    mensagens_.reset();
}

}  // namespace pm::test
