/*
 * Edits INSS calculation tables through a fields container bound to a manager. The constructor
 * builds the controls and wires the events, and FormCreate attaches the database side. On
 * validation the form refuses a second principal table, and after confirmation it raises a
 * resource count.
 */
#include "frame/tables/CadTabInss.h"

#include "platform/core/Errors.h"
#include "platform/ui/Dialogs.h"
#include "platform/vekcontrols/ResourceCount.h"
#include "platform/veklink/HostContext.h"

namespace pm {

namespace {

constexpr int kRecursoTabelaInss = 3;
constexpr int kSistemaFolha = 2;

}  // namespace

TfrCadTabInss::TfrCadTabInss(TComponent* owner) : TfrCadastro_Padrao_VEK(owner) {
    SetCaption("Tabela de cálculo do INSS");
    lbCODINSS = Add<TLabel>("lbCODINSS");
    lbCODINSS->SetCaption("Código:");
    edCODINSS = Add<TEdit_Codigo_Padrao>("edCODINSS");
    edCODINSS->SetMaxLength(4);
    lbDESCINSS = Add<TLabel>("lbDESCINSS");
    lbDESCINSS->SetCaption("* Descrição:");
    edDESCINSS = Add<TEdit>("edDESCINSS");
    edDESCINSS->SetMaxLength(40);
    ckPRINCIPAL = Add<TCheckBox>("ckPRINCIPAL");
    ckPRINCIPAL->SetCaption("Principal");

    ContainerFolha = Add<TFieldsContainerFolha>("ContainerFolha");
    ContainerFolha->Add("BDCODINSS", edCODINSS, lbCODINSS).SetNovoCodigo();
    ContainerFolha->Add("BDDESCINSS", edDESCINSS, lbDESCINSS).SetObrigatorio();
    ContainerFolha->Add("BDPRINCIPAL", ckPRINCIPAL).SetTitulo("Principal");
    ContainerFolha->OnValidateOK = Method(this, &TfrCadTabInss::ContainerFolhaValidateOK);
    ContainerFolha->AfterConfirmation = Method(this, &TfrCadTabInss::ContainerFolhaAfterConfirmation);
}

void TfrCadTabInss::FormCreate() {
    TfrCadastro_Padrao_VEK::FormCreate();
    DbContext* db = Host().Db();
    if (db == nullptr) throw Error("A tabela de cálculo do INSS precisa do banco de dados do host");
    // The manager must exist before the container is bound to it, and the validation handler uses
    // it too.
    inss_ = TInssMGR::CreateMgr(*db, this, true);
    SetFieldsContainer(*inss_, *ContainerFolha);
    ContainerFolha->SetSearch("TfrConsultaTabInss");
}

void TfrCadTabInss::FormDestroy() {
    TfrCadastro_Padrao_VEK::FormDestroy();
    // Dropped last, so the manager is still alive while the base form tears down.
    inss_.reset();
}

// The engines take the principal table when a company names none: there is only one.
void TfrCadTabInss::ContainerFolhaValidateOK(TObject*, bool& inconsistente) {
    // A table not marked as principal cannot clash, so no query is made.
    if (!ckPRINCIPAL->Checked()) return;
    // When changing a record, its own code is passed so that it does not count against itself:
    // editing principal table 7 passes 7, and only another principal table blocks it. Outside a
    // change, 0 is passed.
    const int proprio = ContainerFolha->Estado() == TEstadoRegistro::Alteracao ? edCODINSS->ValorInteger() : 0;
    if (inss_->ContaOutrasPrincipais(proprio) == 0) return;
    MessageDlgVEK(this, "Já existe uma tabela de INSS definida como principal!", TMsgDlgType::mtInformation, {TMsgDlgBtn::mbOK});
    // The flag is only ever raised here; the other paths leave the caller's value as it was.
    inconsistente = true;
}

// Tied to AfterConfirmation and not to validation, so a refused entry does not raise the count
// from here.
void TfrCadTabInss::ContainerFolhaAfterConfirmation(TObject*) { TResourceCountVEK::Increment(*this, kRecursoTabelaInss, kSistemaFolha); }

}  // namespace pm
