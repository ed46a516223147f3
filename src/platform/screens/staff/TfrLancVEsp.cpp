/*
 * Adds one mirror pay item below an item of the caller's tree. SetListaObj works out the receiving
 * item from the selected node, FormShow stops the screen if there is none, and btOKClick checks
 * the typed code before it changes anything. The new record goes to the caller's list and to the
 * new tree node alike, so list and tree stay matched.
 */
#include "platform/screens/staff/TfrLancVEsp.h"

#include "platform/db/DbContext.h"
#include "platform/db/DbRows.h"
#include "platform/screens/staff/TConsultaVerbas.h"
#include "platform/screens/staff/TListVEsp.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/EAbort.h"
#include "platform/ui/TButton.h"
#include "platform/ui/TLabel.h"
#include "platform/ui/TTreeView.h"
#include "platform/vekcontrols/BotoesDialogo.h"
#include "platform/vekcontrols/TEdit_Codigo_Search_VEK.h"

namespace pm {

TfrLancVEsp::TfrLancVEsp(TComponent* owner) : TfrSimples_VEK(owner) {
    SetCaption("Lançamento de espelho");
    lbItem = Add<TLabel>("lbItem");
    lbCODVERESP = Add<TLabel>("lbCODVERESP");
    lbCODVERESP->SetCaption("* Verba espelho:");
    edCODVERESP = Add<TEdit_Codigo_Search_VEK>("edCODVERESP");
    edCODVERESP->SetPesquisa("KPX_BASE_TVERBAS", "BDCODVER", "BDDESCVER");
    edCODVERESP->SetMaxLength(6);
    CriaBotoesOKCancelar(*this, btOK, btCancelar);
    btOK->OnClick = Method(this, &TfrLancVEsp::btOKClick);
}

void TfrLancVEsp::SetListaObj(const TListaObj& lista) {
    TfrSimples_VEK::SetListaObj(lista);
    arvore_ = lista.As<TTreeView>(0);
    itens_ = lista.As<TListVEsp>(1);
    // Each step tolerates a missing tree, selection or record by yielding null, which leaves item_
    // null for FormShow to refuse.
    TTreeNode* no = arvore_ != nullptr ? arvore_->Selected() : nullptr;
    auto* registro = no != nullptr ? dynamic_cast<TItemEsp*>(no->Data()) : nullptr;
    // A mirror is added beside the others of its item.
    if (registro != nullptr && no->ImageIndex() == kImagemEspelho) no = no->Parent();
    // An item must have a parent, its calculation type, so a root node is turned down. Selecting
    // either the item or one of its mirrors ends at the same item_.
    item_ = registro != nullptr && no != nullptr && no->Parent() != nullptr ? no : nullptr;
    if (item_ != nullptr) lbItem->SetCaption(item_->Parent()->Text() + ": " + item_->Text());
}

void TfrLancVEsp::FormShow() {
    TfrSimples_VEK::FormShow();
    // btOKClick uses itens_ and item_ without testing them, so the screen must not open without
    // both.
    if (itens_ == nullptr || item_ == nullptr) {
        DlgInfOk(this, kSemItem);
        Abort();
    }
    if (edCODVERESP->CanFocus()) edCODVERESP->SetFocus();
}

// An empty result means the code is not a pay item; texto is then left untouched. Otherwise it
// receives the text for the tree node.
bool TfrLancVEsp::LeVerba(int codigo, std::string& texto) const {
    const std::optional<std::string> item = TConsultaVerbas::ItemDescrito(Servico<DbContext>(), codigo);
    if (!item) return false;
    texto = *item;
    return true;
}

void TfrLancVEsp::btOKClick(TObject*) {
    if (!edCODVERESP->ValorInformado()) {
        DlgInfOk(this, "Verba espelho não informada!");
        edCODVERESP->SetFocus();
        return;
    }
    const int codigo = edCODVERESP->ValorInteger();
    std::string texto;
    if (!LeVerba(codigo, texto)) {
        DlgInfOk(this, "A verba espelho deve ser uma verba de cálculo, não um grupo da classificação!");
        edCODVERESP->SetFocus();
        return;
    }
    // Only mirrors of this item are compared, so the same code may still be a mirror of another
    // item. Nothing has been added yet, and the user can correct the code and try again.
    for (TTreeNode* espelho = item_->GetFirstChild(); espelho != nullptr; espelho = espelho->GetNextSibling()) {
        const auto* r = dynamic_cast<const TItemEsp*>(espelho->Data());
        if (r != nullptr && r->FCodVerEsp == codigo) {
            DlgInfOk(this, "A verba " + std::to_string(codigo) + " já é espelho deste ítem!");
            edCODVERESP->SetFocus();
            return;
        }
    }
    // The item's own record supplies the type, item and classification of the new one; only the
    // mirror code comes from the user.
    const auto* doItem = dynamic_cast<const TItemEsp*>(item_->Data());
    std::shared_ptr<TItemEsp> registro = itens_->Add(doItem->FCodCtp, doItem->FCodCit, doItem->FClassCit, codigo);
    // Links the record back to the item's node, not to the mirror node created next.
    registro->FNodoPai = item_;
    TTreeNode* no = arvore_->Items().AddChildObject(item_, texto, registro);
    // This image is also how SetListaObj recognises a mirror and climbs to its item. Both indexes
    // are set so that the node looks the same when selected.
    no->SetImageIndex(kImagemEspelho);
    no->SetSelectedIndex(kImagemEspelho);
    item_->SetImageIndex(kImagemItemComEspelho);
    item_->SetSelectedIndex(kImagemItemComEspelho);
    item_->Expand();
    // With the new mirror selected, opening the screen again from the tree resolves to the same
    // item, ready for another mirror.
    arvore_->SetSelected(no);
    Conclui(*this, mrOk);
}

}  // namespace pm
