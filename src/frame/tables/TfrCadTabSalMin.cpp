/*
 * Keeps one minimum wage per competence, with the competence as the only key. The constructor
 * builds the edits and hooks the events, and FormCreate then binds the container to the manager.
 * Starting a new record may offer the import, and accepting it drops the record and goes through
 * the same button handler a click would use.
 */
#include "frame/tables/TfrCadTabSalMin.h"

#include "frame/tables/TableDownloadOffer.h"
#include "platform/ui/TEdit_Numerico_Padrao_VEK.h"
#include "platform/ui/TEdit_Competencia_VEK.h"

namespace pm {

TfrCadTabSalMin::TfrCadTabSalMin(TComponent* owner) : TfrCadastro_Padrao_VEK(owner) {
    SetCaption("Tabela de salário mínimo");
    ContainerFolha = Add<TFieldsContainerFolha>("ContainerFolha");
    Campo(*ContainerFolha, "BDREFSM", lbREFSM, "Competência:", edREFSM, "edREFSM").SetChave().SetObrigatorio();
    // A zero competence is refused as well as an empty one, since it is the whole key of the
    // record.
    edREFSM->SetAceitaZero(false);
    // A competence without its value would leave the calculations without a minimum wage.
    Campo(*ContainerFolha, "BDSALMIN", lbSALMIN, "Salário mínimo:", edSALMIN, "edSALMIN").SetObrigatorio();
    edSALMIN->SetDigitos(10);
    edSALMIN->SetDecimais(2);

    spAtuTabela = Add<TSpeedButton>("spAtuTabela", tbPadrao);
    spAtuTabela->SetCaption("Importar tabela");
    spAtuTabela->SetHint("Importar tabela de salário mínimo do site da VEK");
    spAtuTabela->OnClick = Method(this, &TfrCadTabSalMin::spAtuTabelaClick);
    ContainerFolha->AfterInsert = Method(this, &TfrCadTabSalMin::ContainerFolhaAfterInsert);
}

void TfrCadTabSalMin::FormCreate() {
    TfrCadastro_Padrao_VEK::FormCreate();
    // The manager is created after the base has set up the form and before the container is bound
    // to it.
    salMin_ = Possui(TSalMinMGR::CreateMgr(Servico<DbContext>(), this, true));
    SetFieldsContainer(*salMin_, *ContainerFolha);
    ContainerFolha->SetSearch("TfrConsultaTabSalMin");
}

// A new competence: the person may fetch it instead of typing it.
void TfrCadTabSalMin::ContainerFolhaAfterInsert(TObject*) {
    // No look at stored records is made here: Oferece alone decides, and when it returns false the
    // new record stays open for typing.
    if (!oferta_.Oferece(*this, *edREFSM)) return;
    // The new record is given up before the import starts, so the two do not both hold an entry
    // for the competence.
    ContainerFolha->Cancela();
    edREFSM->SetFocus();
    spAtuTabela->Click();
}

// As oferta_ receives the edit, it can settle which competence the import starts from, whether the
// click is the person's or comes from ContainerFolhaAfterInsert.
void TfrCadTabSalMin::spAtuTabelaClick(TObject*) { AbreImportacaoTabelas(this, TTabelaImportacao::SalarioMinimo, {}, oferta_.Competencia(*edREFSM)); }

}  // namespace pm
