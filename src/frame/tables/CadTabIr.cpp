/*
 * Builds the screen that registers an income tax table: a code, a description and the mark of the
 * principal table. The constructor creates the edits and binds each to its column in
 * ContainerFolha; FormCreate then creates the manager for the records and connects it to that
 * container. When a record is validated, the container calls back into the screen, which asks the
 * same manager whether another table already holds the mark.
 */
#include "frame/tables/CadTabIr.h"

#include <optional>

#include "platform/core/Errors.h"
#include "platform/ui/Dialogs.h"
#include "platform/veklink/HostContext.h"

namespace pm {

TfrCadTabIr::TfrCadTabIr(TComponent* owner) : TfrCadastro_Padrao_VEK(owner) {
    SetCaption("Tabela de cálculo do IR");
    lbCODIR = Add<TLabel>("lbCODIR");
    lbCODIR->SetCaption("Código:");
    edCODIR = Add<TEdit_Codigo_Padrao>("edCODIR");
    edCODIR->SetMaxLength(4);
    lbDESCIR = Add<TLabel>("lbDESCIR");
    lbDESCIR->SetCaption("* Descrição:");
    edDESCIR = Add<TEdit>("edDESCIR");
    edDESCIR->SetMaxLength(40);
    ckPRINCIPAL = Add<TCheckBox>("ckPRINCIPAL");
    ckPRINCIPAL->SetCaption("Principal");

    ContainerFolha = Add<TFieldsContainerFolha>("ContainerFolha");
    ContainerFolha->Add("BDCODIR", edCODIR, lbCODIR).SetNovoCodigo();
    ContainerFolha->Add("BDDESCIR", edDESCIR, lbDESCIR).SetObrigatorio();
    ContainerFolha->Add("BDPRINCIPAL", ckPRINCIPAL).SetTitulo("Principal");
    ContainerFolha->OnValidateOK = Method(this, &TfrCadTabIr::ContainerFolhaValidateOK);
}

void TfrCadTabIr::FormCreate() {
    TfrCadastro_Padrao_VEK::FormCreate();
    DbContext* db = Host().Db();
    if (db == nullptr) throw Error("A tabela de cálculo do IR precisa do banco de dados do host");
    tabelas_ = TIrMGR::CreateMgr(*db, this, true);
    SetFieldsContainer(*tabelas_, *ContainerFolha);
    ContainerFolha->SetSearch("TfrConsultaTabIr");
}

void TfrCadTabIr::FormDestroy() {
    TfrCadastro_Padrao_VEK::FormDestroy();
    // Released after the base teardown, because the container was connected to this manager by
    // reference in FormCreate.
    tabelas_.reset();
}

// Only one table is the principal: another one already marked refuses the save.
void TfrCadTabIr::ContainerFolhaValidateOK(TObject*, bool& inconsistente) {
    if (!ckPRINCIPAL->Checked()) return;
    std::optional<int> exceto;
    // A record being altered may already be marked in the database, so its own code is left out of
    // the count: altering table 3, itself the principal, counts 0 and goes through. On insertion
    // exceto stays empty and one marked row is enough to refuse.
    if (ContainerFolha->Estado() == TEstadoRegistro::Alteracao) exceto = edCODIR->ValorInteger();
    if (tabelas_->ContaPrincipais(exceto) != 0) {
        MessageDlgVEK(this, "Já existe uma tabela de IR definida como principal!", TMsgDlgType::mtInformation, {TMsgDlgBtn::mbOK});
        inconsistente = true;
    }
}

}  // namespace pm
