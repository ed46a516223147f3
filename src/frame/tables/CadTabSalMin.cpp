/*
 * Keeps the minimum wage of each competence, with the competence as the record's key. FormCreate
 * connects the manager to the container built in the constructor. Starting a new record first
 * offers to import the table; accepting cancels the insertion and presses the import button, so
 * both ways in end in spAtuTabelaClick.
 */
#include "frame/tables/CadTabSalMin.h"

#include "frame/tables/TableDownloadOffer.h"
#include "platform/core/Errors.h"
#include "platform/ui/DateEdit.h"
#include "platform/ui/NumericEdit.h"
#include "platform/ui/StdControls.h"
#include "platform/veklink/HostContext.h"

namespace pm {

TfrCadTabSalMin::TfrCadTabSalMin(TComponent* owner) : TfrCadastro_Padrao_VEK(owner) {
    SetCaption("Tabela de salário mínimo");
    lbREFSM = Add<TLabel>("lbREFSM");
    lbREFSM->SetCaption("Competência:");
    edREFSM = Add<TEdit_Competencia_VEK>("edREFSM");
    // The competence identifies the record, so a zero one is refused by the edit itself.
    edREFSM->SetAceitaZero(false);
    lbSALMIN = Add<TLabel>("lbSALMIN");
    lbSALMIN->SetCaption("Salário mínimo:");
    edSALMIN = Add<TEdit_Numerico_Padrao_VEK>("edSALMIN");
    edSALMIN->SetDigitos(10);
    edSALMIN->SetDecimais(2);

    spAtuTabela = Add<TSpeedButton>("spAtuTabela", tbPadrao);
    spAtuTabela->SetHint("Importar tabela de salário mínimo do site da VEK");
    spAtuTabela->OnClick = Method(this, &TfrCadTabSalMin::spAtuTabelaClick);

    ContainerFolha = Add<TFieldsContainerFolha>("ContainerFolha");
    ContainerFolha->Add("BDREFSM", edREFSM, lbREFSM).SetChave().SetObrigatorio();
    // A competence without its value would leave the calculations without a minimum wage.
    ContainerFolha->Add("BDSALMIN", edSALMIN, lbSALMIN).SetObrigatorio();
    ContainerFolha->AfterInsert = Method(this, &TfrCadTabSalMin::ContainerFolhaAfterInsert);
}

void TfrCadTabSalMin::FormCreate() {
    TfrCadastro_Padrao_VEK::FormCreate();
    DbContext* db = Host().Db();
    if (db == nullptr) throw Error("A tabela de salário mínimo precisa do banco de dados do host");
    salMin_ = TSalMinMGR::CreateMgr(*db, this, true);
    SetFieldsContainer(*salMin_, *ContainerFolha);
    ContainerFolha->SetSearch("TfrConsultaTabSalMin");
}

void TfrCadTabSalMin::FormDestroy() {
    TfrCadastro_Padrao_VEK::FormDestroy();
    // Released after the base teardown, as the container refers to it.
    salMin_.reset();
}

// A new competence: the person may fetch it instead of typing it.
void TfrCadTabSalMin::ContainerFolhaAfterInsert(TObject*) {
    // A refusal leaves the insertion open for typing. Unlike the income tax screen, the question
    // comes as the record starts, before anything has been typed that could be lost.
    if (!OfereceBuscaTabelas(*this)) return;
    // Cancelled before the import opens, so no empty record stays pending behind it.
    ContainerFolha->Cancela();
    edREFSM->SetFocus();
    spAtuTabela->Click();
}

void TfrCadTabSalMin::spAtuTabelaClick(TObject*) { AbreImportacaoTabelas(this, TTabelaImportacao::SalarioMinimo); }

}  // namespace pm
