#include "platform/vekcontrols/TfrProcesso_Padrao_ListView_VEK.h"

#include <algorithm>

#include "platform/dao/TDAOFactory.h"
#include "platform/vekcontrols/BotoesDialogo.h"

namespace pm {

TfrProcesso_Padrao_ListView_VEK::TfrProcesso_Padrao_ListView_VEK(TComponent* owner) : TfrProcesso_Padrao_VEK(owner) {
    lvDados = Add<TListView>("lvDados");
    lvDados->SetViewStyle(TViewStyle::vsReport);
    lvDados->SetAlign(TAlign::alClient);
    spCancelar = Add<TSpeedButton>("spCancelar");
    spCancelar->SetCaption("Cancelar");
    spCancelar->SetHint("Sair sem gravar");
    spCancelar->OnClick = Method(this, &TfrProcesso_Padrao_ListView_VEK::spCancelarClick);
}

void TfrProcesso_Padrao_ListView_VEK::SetDataSet(TDAOFactory& dao, std::vector<TListColumn> colunas) {
    dataSet_ = &dao;
    lvDados->Columns() = std::move(colunas);
    AtualizaLista(dao.IsEmpty() ? -1 : 0);
}

void TfrProcesso_Padrao_ListView_VEK::AtualizaLista(int selecionado) {
    lvDados->SetItemIndex(-1);
    lvDados->Clear();
    if (dataSet_ == nullptr || !dataSet_->Active()) return;
    for (dataSet_->First(); !dataSet_->Eof(); dataSet_->Next()) {
        TListItem* item = lvDados->Add();
        const std::vector<TListColumn>& colunas = lvDados->Columns();
        for (size_t c = 0; c < colunas.size(); ++c) {
            const DbValue& valor = dataSet_->FN(colunas[c].caption).Value();
            std::string texto = valor.IsNull() ? std::string() : valor.AsString();
            if (c == 0)
                item->SetCaption(std::move(texto));
            else
                item->SubItems().Add(std::move(texto));
        }
    }
    if (lvDados->Count() == 0 || selecionado < 0) {
        // No item selected is a change of the selection too.
        if (lvDados->OnSelectItem) lvDados->OnSelectItem(lvDados, nullptr, false);
        return;
    }
    lvDados->SetItemIndex(std::min(selecionado, lvDados->Count() - 1));
}

void TfrProcesso_Padrao_ListView_VEK::PosicionaDataSet(int item) {
    dataSet_->First();
    for (int i = 0; i < item && !dataSet_->Eof(); ++i) dataSet_->Next();
}

bool TfrProcesso_Padrao_ListView_VEK::ExecutaAlgumProcesso() { return ExecutaProcesso(); }

void TfrProcesso_Padrao_ListView_VEK::spCancelarClick(TObject*) { Conclui(*this, mrCancel); }

void TfrProcesso_Padrao_ListView_VEK::PosicionaFocus() {
    if (lvDados->CanFocus()) lvDados->SetFocus();
}

void TfrProcesso_Padrao_ListView_VEK::FormShow() {
    TfrProcesso_Padrao_VEK::FormShow();
    PosicionaFocus();
}

}  // namespace pm
