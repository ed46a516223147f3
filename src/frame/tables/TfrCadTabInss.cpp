/*
 * Keeps the register of INSS tables and guards the mark of the principal one. The container calls
 * ContainerFolhaValidateOK to accept or refuse the record, and ContainerFolhaAfterConfirmation
 * once it is confirmed. Both are hooked in the constructor, but the check needs inss_, which
 * FormCreate makes.
 */
#include "frame/tables/TfrCadTabInss.h"

#include "platform/ui/Dialogs.h"
#include "platform/ui/TDialogRequest.h"
#include "platform/vekcontrols/TResourceCountVEK.h"
#include "platform/vekcontrols/TFieldsContainerFolha.h"

namespace pm {

namespace {

constexpr int kRecursoTabelaInss = 3;
constexpr int kSistemaFolha = 2;

}  // namespace

TfrCadTabInss::TfrCadTabInss(TComponent* owner) : TfrCadastro_Padrao_VEK(owner) {
    SetCaption("Tabela de cálculo do INSS");
    ContainerFolha = Add<TFieldsContainerFolha>("ContainerFolha");
    Campo(*ContainerFolha, "BDCODINSS", lbCODINSS, "Código:", edCODINSS, "edCODINSS").SetNovoCodigo();
    edCODINSS->SetMaxLength(4);
    Campo(*ContainerFolha, "BDDESCINSS", lbDESCINSS, "* Descrição:", edDESCINSS, "edDESCINSS").SetObrigatorio();
    edDESCINSS->SetMaxLength(40);
    ckPRINCIPAL = Add<TCheckBox>("ckPRINCIPAL");
    ckPRINCIPAL->SetCaption("Principal");
    ContainerFolha->Add("BDPRINCIPAL", ckPRINCIPAL).SetTitulo("Principal");
    ContainerFolha->OnValidateOK = Method(this, &TfrCadTabInss::ContainerFolhaValidateOK);
    ContainerFolha->AfterConfirmation = Method(this, &TfrCadTabInss::ContainerFolhaAfterConfirmation);
}

void TfrCadTabInss::FormCreate() {
    TfrCadastro_Padrao_VEK::FormCreate();
    inss_ = Possui(TInssMGR::CreateMgr(Servico<DbContext>(), this, true));
    SetFieldsContainer(*inss_, *ContainerFolha);
    ContainerFolha->SetSearch("TfrConsultaTabInss");
}

// The engines take the principal table when a company names none: there is only one.
void TfrCadTabInss::ContainerFolhaValidateOK(TObject*, bool& inconsistente) {
    // An unmarked table passes without a query, so the register may end up with no principal table
    // at all.
    if (!ckPRINCIPAL->Checked()) return;
    // A table being changed must not collide with itself: saving principal table 5 again passes 5
    // as its own code, while a new record has no stored self and passes 0.
    const int proprio = ContainerFolha->Estado() == TEstadoRegistro::Alteracao ? edCODINSS->ValorInteger() : 0;
    if (inss_->ContaOutrasPrincipais(proprio) == 0) return;
    MessageDlgVEK(this, "Já existe uma tabela de INSS definida como principal!", TMsgDlgType::mtInformation, {TMsgDlgBtn::mbOK});
    inconsistente = true;
}

// Hooked after the confirmation, so a save refused by the check above does not count.
void TfrCadTabInss::ContainerFolhaAfterConfirmation(TObject*) { TResourceCountVEK::Increment(*this, kRecursoTabelaInss, kSistemaFolha); }

}  // namespace pm
