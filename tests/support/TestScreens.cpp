/*
 * Builds a small register screen in two steps: the constructor lays out the container and its
 * fields, and FormCreate then binds the messages manager to that container.
 */
#include "support/TestScreens.h"


namespace pm::test {

TfrCadMensagemTeste::TfrCadMensagemTeste(TComponent* owner) : TfrCadastro_Padrao_VEK(owner) {
    SetCaption("Cadastro de mensagens");
    ContainerFolha = Add<TFieldsContainerFolha>("ContainerFolha");
    Campo(*ContainerFolha, "BDCODMEN", lbCODMEN, "Código:", edCODMEN, "edCODMEN").SetNovoCodigo();
    Campo(*ContainerFolha, "BDDESCMEN", lbDESCMEN, "* Descrição:", edDESCMEN, "edDESCMEN").SetObrigatorio();
    // Campo assigns the edDESCMEN member, so the limit can be set only after that call.
    edDESCMEN->SetMaxLength(200);
    Campo(*ContainerFolha, "BDTXTMEN", lbTXTMEN, "Texto:", mmTXTMEN, "mmTXTMEN");
}

void TfrCadMensagemTeste::FormCreate() {
    TfrCadastro_Padrao_VEK::FormCreate();
    mensagens_ = Possui(TMensagensMGR::CreateMgr(Servico<DbContext>(), this, true));
    SetFieldsContainer(*mensagens_, *ContainerFolha);
    ContainerFolha->SetSearch("TfrConsultaMensagens");
}

}  // namespace pm::test
