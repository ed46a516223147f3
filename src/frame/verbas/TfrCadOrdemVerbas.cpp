/*
 * Lets a person set the order in which verbas are printed, by dragging rows within a list of
 * earnings and a list of deductions, or by numbering the chart from fixed ranges. Both ways feed
 * classes in order to a TScriptOrdemVerbas, and Grava runs the resulting statements. verbas_ reads
 * the rows and script_ runs the updates. alterou_ marks a drag not yet saved; a drop sets it
 * together with the confirm button, and a successful save or reload clears it.
 */
#include "frame/verbas/TfrCadOrdemVerbas.h"

#include <memory>

#include "frame/verbas/TOrdemVerba.h"
#include "frame/verbas/TScriptOrdemVerbas.h"
#include "platform/core/Texts.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/IDialogService.h"
#include "platform/ui/TDialogRequest.h"
#include "platform/ui/TLabel.h"
#include "platform/ui/TListView.h"
#include "platform/ui/TSpeedButton.h"
#include "platform/ui/TStringGrid.h"
#include "platform/ui/TToolBar.h"
#include "platform/ui/IDialogService.h"

namespace pm {

namespace {

// The class of the chart that a print order numbers.
constexpr size_t kTamanhoClasse = 9;

// The ranges of the automatic ordering, in order. A class in two of them takes the later one's
// order (the classes of 0.800 end up in the place of range 5).
struct Faixa {
    const char* de;
    const char* ate;
};
// The position of a range decides its numbers, so moving a line changes the printed order. A class
// met in two ranges gets two updates and keeps the later, higher number. Its levels above (0.800,
// for example) keep the number of the first meeting, because the script writes each prefix once.
constexpr Faixa kFaixas[] = {
    {"0", "0.001.9.9.999"},     {"0.800", "0.800.5.9.999"}, {"0.002", "0.004.9.9.999"}, {"0.800.6", "0.800.9.9.999"},
    {"0.100", "1.001.9.9.999"}, {"7", "7.999"},             {"8", "8.999"},             {"0.006", "0.006.9.9.999"},
    {"0.005", "0.005.9.9.999"}, {"0.007", "0.070.9.9.999"}, {"2", "6.999"},             {"9", "9.999"},
};

// Gives null for a missing row and for data of another type, so callers can skip such a row with
// one test.
TOrdemVerba* Ordem(const TListItem* item) { return item != nullptr ? dynamic_cast<TOrdemVerba*>(item->Data()) : nullptr; }

}  // namespace

TfrCadOrdemVerbas::TfrCadOrdemVerbas(TComponent* owner) : TfrSimples_VEK(owner) {
    SetCaption("Ordenação das verbas na folha");
    tbPadrao = Add<TToolBar>("tbPadrao");
    spOK = Add<TSpeedButton>("spOK", tbPadrao);
    spOK->SetCaption("Confirma");
    spOK->SetHint("Gravar (Page down)");
    spOK->SetEnabled(false);
    spOK->OnClick = Method(this, &TfrCadOrdemVerbas::spOKClick);
    spCheckTreeView = Add<TSpeedButton>("spCheckTreeView", tbPadrao);
    // The button says what it does: a person reads no tooltip before pressing it.
    spCheckTreeView->SetCaption("Organização automática");
    spCheckTreeView->SetHint("Organização automática das verbas");
    spCheckTreeView->OnClick = Method(this, &TfrCadOrdemVerbas::spCheckTreeViewClick);

    lbVerbasProv = Add<TLabel>("lbVerbasProv");
    lbVerbasProv->SetCaption("Proventos:");
    lvVerbasProv = Add<TListView>("lvVerbasProv");
    lbverbasDesc = Add<TLabel>("lbverbasDesc");
    lbverbasDesc->SetCaption("Descontos:");
    lvverbasDesc = Add<TListView>("lvverbasDesc");
    // Both lists share the drag handlers, which tell them apart by their sender.
    for (auto [lista, cor, multipla] : {std::tuple{lvVerbasProv, clBlue, false}, std::tuple{lvverbasDesc, clRed, true}}) {
        lista->SetViewStyle(TViewStyle::vsReport);
        lista->SetReadOnly(true);
        lista->SetDragAutomatic(true);
        lista->SetMultiSelect(multipla);
        lista->SetFontColor(cor);
        lista->AddColumn("Classificação", 115);
        lista->AddColumn("Descrição", 380);
        lista->OnDragOver = Method(this, &TfrCadOrdemVerbas::lvVerbasDragOver);
        lista->OnDragDrop = Method(this, &TfrCadOrdemVerbas::lvVerbasDragDrop);
    }
}

void TfrCadOrdemVerbas::FormCreate() {
    TfrSimples_VEK::FormCreate();
    DbContext& db = Servico<DbContext>();
    script_ = Possui(TVerbasMGR::CreateMgr(db, this, true));
    // Must exist before CarregaListas, which reads through it.
    verbas_ = Possui(TVerbasMGR::CreateMgr(db, this, false));
    CarregaListas();
}

void TfrCadOrdemVerbas::FormShow() {
    TfrSimples_VEK::FormShow();
    SelecionaPrimeira();
}

void TfrCadOrdemVerbas::CarregaListas() {
    lvVerbasProv->Clear();
    lvverbasDesc->Clear();
    // Clearing the lists removes the row this pointer may refer to.
    arrastada_ = nullptr;
    verbas_->SelectOrdemVerbas();
    for (verbas_->First(); !verbas_->Eof(); verbas_->Next()) {
        const std::string classe(Trim(verbas_->GetCLAVER()));
        // Only full classes are listed. A shorter one such as 0.030.1, with 7 characters, gets its
        // number from the first class below it when the order is saved.
        if (classe.size() != kTamanhoClasse) continue;
        // Whatever is not an earning goes to the deductions list, other types included.
        TListView* lista = verbas_->GetTIPOCODVER() != TTipoCodVerba::Provento ? lvverbasDesc : lvVerbasProv;
        TListItem* item = lista->Add();
        item->SetCaption(verbas_->GetCLAVER());
        item->SubItems().Add(verbas_->GetDESCVER());
        item->SetData(std::make_shared<TOrdemVerba>(verbas_->GetCODVER(), verbas_->GetORDEMVER(), classe));
    }
    alterou_ = false;
}

void TfrCadOrdemVerbas::SelecionaPrimeira() {
    if (lvVerbasProv->CanFocus()) lvVerbasProv->SetFocus();
    if (lvVerbasProv->Count() > 0) lvVerbasProv->SetItemIndex(0);
}

// A list takes only its own rows; the row dragged is its selected one.
void TfrCadOrdemVerbas::lvVerbasDragOver(TObject* sender, TObject* source, TListItem*, bool& accept) {
    accept = source == sender;
    // Remembers the row for the drop, which receives the target row but not the one being dragged.
    if (auto* lista = dynamic_cast<TListView*>(sender); accept && lista->Selected() != nullptr) arrastada_ = lista->Selected();
}

void TfrCadOrdemVerbas::lvVerbasDragDrop(TObject* sender, TObject*, TListItem* item) {
    auto* lista = dynamic_cast<TListView*>(sender);
    // Ignores a drop outside the rows, one with no remembered row, and one whose row belongs to
    // the other list.
    if (lista == nullptr || item == nullptr || arrastada_ == nullptr || arrastada_->ListView() != lista) return;
    const int de = arrastada_->Index();
    const int alvo = item->Index();
    // Down it lands after the target, up before it.
    TListItem* nova = lista->Insert(de < alvo ? alvo + 1 : alvo);
    nova->SetCaption(arrastada_->Caption());
    nova->SubItems().Add(arrastada_->SubItems().Count() > 0 ? arrastada_->SubItems()[0] : std::string());
    if (const TOrdemVerba* ordem = Ordem(arrastada_)) {
        // The new row gets its own object, as the old row is deleted below.
        auto copia = std::make_shared<TOrdemVerba>(*ordem);
        copia->FAlterou = true;
        nova->SetData(std::move(copia));
    }
    // The index is read again because the insertion may have moved the old row. Dragging row 3
    // onto row 1 inserts at 1 and pushes the old one to 4; dragging 1 onto 3 inserts at 4, and
    // deleting row 1 brings the new one to 3.
    lista->Delete(arrastada_->Index());
    // The row it pointed to is gone, so a later drop must not find it.
    arrastada_ = nullptr;
    lista->SetItemIndex(nova->Index());
    if (lista->CanFocus()) lista->SetFocus();
    spOK->SetEnabled(true);
    alterou_ = true;
}

void TfrCadOrdemVerbas::spOKClick(TObject*) {
    if (!alterou_) return;
    TScriptOrdemVerbas script;
    // Each row is numbered again, not just those moved, and the count runs on across the lists:
    // after 40 earnings the first deduction takes 41.
    for (TListView* lista : {lvVerbasProv, lvverbasDesc})
        for (int i = 0; i < lista->Count(); ++i)
            if (const TOrdemVerba* ordem = Ordem(lista->Items(i))) script.Adiciona(ordem->FClass);
    // On failure alterou_ and the button stay as they are, so the dragged order is kept and can be
    // confirmed again.
    if (!Grava(script.Comandos())) return;
    alterou_ = false;
    spOK->SetEnabled(false);
    SelecionaPrimeira();
}

void TfrCadOrdemVerbas::spCheckTreeViewClick(TObject*) {
    if (DlgConfSimNao(this, kOrganizar) != mrYes) return;
    TScriptOrdemVerbas script;
    // All ranges feed one script, so the numbers run on from one range to the next.
    for (const Faixa& faixa : kFaixas) {
        verbas_->SelectFaixaClassificacao(faixa.de, faixa.ate, static_cast<int>(kTamanhoClasse));
        for (verbas_->First(); !verbas_->Eof(); verbas_->Next()) script.Adiciona(verbas_->GetCLAVER());
    }
    if (!Grava(script.Comandos())) return;
    // The new order came from the chart and not from the lists, so they are read again; this also
    // drops drags not yet saved and clears alterou_.
    CarregaListas();
    spOK->SetEnabled(false);
    SelecionaPrimeira();
}

// Turns an exception into a message and false, so that callers change their state only after a
// successful save.
bool TfrCadOrdemVerbas::Grava(const std::vector<SqlCommand>& script) {
    try {
        script_->Executa_Script(script);
        return true;
    } catch (const std::exception& erro) {
        MessageDlgVEK(this, std::string("A ordem das verbas não foi gravada; nenhuma verba mudou de ordem.\r") + erro.what(),
                      TMsgDlgType::mtError, {TMsgDlgBtn::mbOK});
        return false;
    }
}

void TfrCadOrdemVerbas::FormKeyDown(uint16_t& key, TShiftState shift) {
    TfrSimples_VEK::FormKeyDown(key, shift);
    if (key == VK_NEXT && shift.Empty()) {
        // Clears the key so that Page Down does not also scroll the focused list.
        key = 0;
        if (spOK->Enabled()) spOK->Click();
    }
}

bool TfrCadOrdemVerbas::PodeFecharForm() {
    // The order of the tests matters: with nothing changed, or with no one to answer, the form
    // closes without a question; otherwise only a Yes lets the changes go.
    return !alterou_ || !Dialogs().Interactive() || DlgConfSimNao(this, kAbandonar) == mrYes;
}

}  // namespace pm
