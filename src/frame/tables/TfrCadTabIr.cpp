/*
 * Builds the edit screen for the IR tables and refuses a save that would leave two of them marked
 * as principal. The constructor binds the edits and the check box to columns, and FormCreate then
 * attaches the manager that stores them. The validation handler counts through that same manager,
 * so it can run only after FormCreate.
 */
#include "frame/tables/TfrCadTabIr.h"

#include <optional>

#include "platform/ui/Dialogs.h"
#include "platform/ui/TDialogRequest.h"
#include "platform/vekcontrols/TFieldsContainerFolha.h"

namespace pm {

TfrCadTabIr::TfrCadTabIr(TComponent* owner) : TfrCadastro_Padrao_VEK(owner) {
    SetCaption("Tabela de cálculo do IR");
    ContainerFolha = Add<TFieldsContainerFolha>("ContainerFolha");
    Campo(*ContainerFolha, "BDCODIR", lbCODIR, "Código:", edCODIR, "edCODIR").SetNovoCodigo();
    edCODIR->SetMaxLength(4);
    Campo(*ContainerFolha, "BDDESCIR", lbDESCIR, "* Descrição:", edDESCIR, "edDESCIR").SetObrigatorio();
    edDESCIR->SetMaxLength(40);
    ckPRINCIPAL = Add<TCheckBox>("ckPRINCIPAL");
    ckPRINCIPAL->SetCaption("Principal");
    ContainerFolha->Add("BDPRINCIPAL", ckPRINCIPAL).SetTitulo("Principal");
    ContainerFolha->OnValidateOK = Method(this, &TfrCadTabIr::ContainerFolhaValidateOK);
}

void TfrCadTabIr::FormCreate() {
    TfrCadastro_Padrao_VEK::FormCreate();
    tabelas_ = Possui(TIrMGR::CreateMgr(Servico<DbContext>(), this, true));
    SetFieldsContainer(*tabelas_, *ContainerFolha);
    ContainerFolha->SetSearch("TfrConsultaTabIr");
}

// Only one table is the principal: another one already marked refuses the save.
void TfrCadTabIr::ContainerFolhaValidateOK(TObject*, bool& inconsistente) {
    if (!ckPRINCIPAL->Checked()) return;
    // Stays empty for a new record, so every principal counts. When table 3 is being altered it
    // holds 3, so saving table 3 while it is itself the principal is not refused.
    std::optional<int> exceto;
    if (ContainerFolha->Estado() == TEstadoRegistro::Alteracao) exceto = edCODIR->ValorInteger();
    if (tabelas_->ContaPrincipais(exceto) != 0) {
        MessageDlgVEK(this, "Já existe uma tabela de IR definida como principal!", TMsgDlgType::mtInformation, {TMsgDlgBtn::mbOK});
        inconsistente = true;
    }
}

}  // namespace pm
