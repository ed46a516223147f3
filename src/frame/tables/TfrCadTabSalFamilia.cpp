/*
 * Lets bands of one competence be typed in succession while a grid shows those already stored. Two
 * managers serve the screen: faixas_ is bound to the container and takes the edits, grade_ only
 * feeds the grid and the check for existing bands. Entering or leaving a key edit refreshes the
 * grid. Enter in the value edit passes through FormKeyDown and then edvalSFKeyDown, which
 * validates, saves and opens the next band, with valorComEnter_ as the link between the two. A new
 * record for a competence without bands may instead lead to the import screen.
 */
#include "frame/tables/TfrCadTabSalFamilia.h"

#include "frame/tables/FaixasEmVigor.h"
#include "frame/tables/TableDownloadOffer.h"
#include "platform/screens/paycontrols/TEdit_Codigo_Search_Folha.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/TDialogRequest.h"
#include "platform/ui/TEdit_Numerico_Padrao_VEK.h"
#include "platform/ui/TLabel.h"
#include "platform/vekcontrols/TResourceCountVEK.h"
#include "platform/ui/TEdit_Competencia_VEK.h"

namespace pm {

namespace {

// Both constants are passed only to TResourceCountVEK::Increment, after a record is confirmed.
constexpr int kRecursoFaixasSalFam = 1;
constexpr int kSistemaFolhaSalFamilia = 2;

}  // namespace

TfrCadTabSalFamilia::TfrCadTabSalFamilia(TComponent* owner) : TfrDigitacao_Padrao_Grid(owner) {
    SetCaption("Tabela de cálculo do salário família");
    ContainerFolha = Add<TFieldsContainerFolha>("ContainerFolha");
    // The grid shows the bands of one competence: its column stays hidden.
    Campo(*ContainerFolha, "BDREFSF", lbREFSF, "Competência:", edREFSF, "edREFSF").SetChave().SetObrigatorio().SetVisivel(false);
    lbEmVigor = Add<TLabel>("lbEmVigor");
    lbEmVigor->SetVisible(false);
    Campo(*ContainerFolha, "BDORDEM", lbOrdem, "Ordem:", edOrdem, "edOrdem").SetChave();
    // The order is looked up under the competence typed, since the two edits together form the key
    // of a band.
    edOrdem->SetDataMaster(edREFSF, "BDREFSF");
    edOrdem->SetValidaCodigo(false);
    Campo(*ContainerFolha, "BDBASESF", lbBaseSF, "Base (até):", edBaseSF, "edBaseSF").SetObrigatorio();
    edBaseSF->SetDigitos(9);
    Campo(*ContainerFolha, "BDVALSF", lbvalSF, "Valor:", edvalSF, "edvalSF");
    edvalSF->SetDigitos(9);
    // This handler does its work only after FormKeyDown has set valorComEnter_, so the two must be
    // changed together.
    edvalSF->OnKeyDown = Method(this, &TfrCadTabSalFamilia::edvalSFKeyDown);

    spAtuTabela = Add<TSpeedButton>("spAtuTabela", tbPadrao);
    spAtuTabela->SetCaption("Importar tabela");
    spAtuTabela->SetHint("Abre a tela de importação de tabelas do site da VEK");
    spAtuTabela->OnClick = Method(this, &TfrCadTabSalFamilia::spAtuTabelaClick);

    grGridCad->SetTitulo(" Lançamentos do período");
    // The grid follows the competence and the band being typed; set before the container hooks
    // the key edits (SetFieldsContainer), so these run first.
    for (TWinControl* chave : {static_cast<TWinControl*>(edREFSF), static_cast<TWinControl*>(edOrdem)}) {
        chave->OnEnter = [this](TObject*) { AtualizaGrid(); };
        chave->OnExit = [this](TObject*) { AtualizaGrid(); };
    }
    ContainerFolha->AfterInsert = Method(this, &TfrCadTabSalFamilia::ContainerFolhaAfterInsert);
    ContainerFolha->AfterConfirmation = Method(this, &TfrCadTabSalFamilia::ContainerFolhaAfterConfirmation);
}

TDAOFactory* TfrCadTabSalFamilia::SetDAOFactory() {
    // The grid gets a manager of its own, so selecting bands for display is done on another object
    // than the one the container edits.
    grade_ = Possui(TSalFamFaixasMGR::CreateMgr(Servico<DbContext>(), this, false));
    return grade_;
}

void TfrCadTabSalFamilia::FormCreate() {
    TfrDigitacao_Padrao_Grid::FormCreate();
    // The container is bound here, after the constructor has set the key edits' handlers and the
    // container's events; binding it earlier would upset the order those handlers rely on.
    faixas_ = Possui(TSalFamFaixasMGR::CreateMgr(Servico<DbContext>(), this, true));
    SetFieldsContainer(*faixas_, *ContainerFolha);
    ContainerFolha->SetSearchMaster("TfrConsultatabSalFam");
    ContainerFolha->SetSearch("TfrConsultaTabSalFamFaixas");
}

// The bands of the competence typed, whatever band is being typed.
void TfrCadTabSalFamilia::SetGridConsulta() {
    // grade_ is null until SetDAOFactory has run, and a refresh asked for before that has nothing
    // to show.
    if (grade_ == nullptr) return;
    const int competencia = edREFSF->GetData_AnoMesBD();
    // Zero means no competence is typed: the grid is closed rather than left with the bands of the
    // previous one.
    if (competencia == 0)
        grade_->Close();
    else
        grade_->SelectSalFamFaixas(competencia);
    // The label is updated in both cases; with no competence it receives 0 and CompetenciaEmVigor
    // is not called.
    MostraFaixasEmVigor(*lbEmVigor, competencia, competencia != 0 ? grade_->CompetenciaEmVigor(competencia) : 0);
}

// Enter in the value checks the band before the base would move on.
void TfrCadTabSalFamilia::FormKeyDown(uint16_t& key, TShiftState shift) {
    // Only a plain Enter in the value edit is kept from the base. With Shift, Ctrl or Alt held, or
    // in another control, the key goes on to the base and the flag stays as it was.
    if (key == VK_RETURN && shift.Empty() && ActiveControl() == edvalSF) {
        valorComEnter_ = true;
        return;
    }
    TfrDigitacao_Padrao_Grid::FormKeyDown(key, shift);
}

void TfrCadTabSalFamilia::edvalSFKeyDown(TObject*, uint16_t& key, TShiftState) {
    // The flag is consumed at once, so one Enter leads to one attempt to save, and an Enter that
    // FormKeyDown did not mark is ignored here.
    if (key != VK_RETURN || !valorComEnter_) return;
    valorComEnter_ = false;
    // The key is cleared before the checks, so an Enter that ends in a refused value is used up as
    // well.
    key = 0;
    AtualizaGrid();
    // The value is checked before the base, and the first edit that fails takes the focus and ends
    // the attempt, so one message is shown at a time. Both must be valid before either is compared
    // with zero.
    for (TEdit_Numerico_Padrao_VEK* edit : {edvalSF, edBaseSF}) {
        if (!edit->ValidaValor()) {
            DlgWarOk(this, "Valor inválido!");
            edit->SetFocus();
            return;
        }
    }
    // A zero value is refused here although the field is not marked as required in the
    // constructor. No focus change is requested, because the Enter came from this same edit.
    if (edvalSF->GetValor().IsZero()) {
        MessageDlgVEK(this, "O campo \"VALOR\" não pode ser zero.", TMsgDlgType::mtInformation, {TMsgDlgBtn::mbOK});
        return;
    }
    // The focus has to go back to the base, as the person is in the value edit when this check
    // fails.
    if (edBaseSF->GetValor().IsZero()) {
        MessageDlgVEK(this, "O campo \"BASE\" não pode ser zero.", TMsgDlgType::mtInformation, {TMsgDlgBtn::mbOK});
        edBaseSF->SetFocus();
        return;
    }
    // The band is complete: it is saved and the next one starts at its order.
    if (ContainerFolha->Confirma()) ContainerFolha->Novo();
}

// A competence that has no band yet: the person may fetch it instead of typing it.
void TfrCadTabSalFamilia::ContainerFolhaAfterInsert(TObject*) {
    // The bands are selected again for the competence of the new record, so that IsEmpty answers
    // for it and not for an earlier selection.
    grade_->SelectSalFamFaixas(edREFSF->GetData_AnoMesBD());
    // The offer is made only when the competence has no band: with one already there the first
    // test ends the method and Oferece is not called. A refused offer leaves the new record open
    // for typing.
    if (!grade_->IsEmpty() || !oferta_.Oferece(*this, *edREFSF)) return;
    // The insertion is cancelled before the import opens, so no half-typed band stays pending
    // behind it.
    ContainerFolha->Cancela();
    edOrdem->SetFocus();
    spAtuTabela->Click();
}

void TfrCadTabSalFamilia::ContainerFolhaAfterConfirmation(TObject*) {
    TResourceCountVEK::Increment(*this, kRecursoFaixasSalFam, kSistemaFolhaSalFamilia);
}

// The competence is asked of oferta_, the object that made the offer, and not read straight from
// the edit. The button and the accepted offer share this path.
void TfrCadTabSalFamilia::spAtuTabelaClick(TObject*) { AbreImportacaoTabelas(this, TTabelaImportacao::SalarioFamilia, {}, oferta_.Competencia(*edREFSF)); }

}  // namespace pm
