#include "platform/vekcontrols/TfrSelecaoCodigos.h"

#include "platform/ui/TButton.h"
#include "platform/ui/TCheckListBox.h"
#include "platform/ui/TForm.h"
#include "platform/vekcontrols/TEdit_Codigo_Search_VEK.h"

namespace pm {

TfrSelecaoCodigos::TfrSelecaoCodigos(TComponent* owner, TEdit_Codigo_Search_VEK& edit) : TfrSimples_VEK(owner), edit_(edit) {
    SetName("frSelecaoCodigos");
    SetCaption("Seleção de códigos");
    clCodigos = Add<TCheckListBox>("clCodigos");
    const TSelecaoCodigos selecionados = edit.Selecao();
    for (const auto& [codigo, descricao] : edit.CodigosCadastrados()) {
        clCodigos->Items().Add(std::to_string(codigo) + " - " + descricao);
        clCodigos->SetChecked(static_cast<int>(codigos_.size()), selecionados.Contem(codigo));
        codigos_.push_back(codigo);
    }
    btMarcarTodos = Add<TButton>("btMarcarTodos");
    btMarcarTodos->SetCaption("Marcar todos");
    btMarcarTodos->OnClick = Method(this, &TfrSelecaoCodigos::btMarcarTodosClick);
    btOK = Add<TButton>("btOK");
    btOK->SetCaption("OK");
    btOK->SetDefault(true);
    btOK->OnClick = Method(this, &TfrSelecaoCodigos::btOKClick);
    btCancelar = Add<TButton>("btCancelar");
    btCancelar->SetCaption("Cancelar");
    btCancelar->SetCancel(true);
    btCancelar->SetModalResult(mrCancel);
}

void TfrSelecaoCodigos::Seleciona(TEdit_Codigo_Search_VEK& edit) {
    TComponent* dono = &edit;
    while (dono != nullptr && dynamic_cast<TForm*>(dono) == nullptr) dono = dono->Owner();
    if (dono == nullptr) return;
    auto* lista = Create<TfrSelecaoCodigos>(dono, edit);
    try {
        lista->ShowModal();
    } catch (...) {
        dono->DestroyComponent(lista);
        throw;
    }
    dono->DestroyComponent(lista);
}

void TfrSelecaoCodigos::btMarcarTodosClick(TObject*) { clCodigos->CheckAll(clCodigos->CheckedCount() < clCodigos->Items().Count()); }

void TfrSelecaoCodigos::btOKClick(TObject*) {
    std::vector<int64_t> marcados;
    for (size_t i = 0; i < codigos_.size(); ++i)
        if (clCodigos->Checked(static_cast<int>(i))) marcados.push_back(codigos_[i]);
    edit_.SetText(TSelecaoCodigos::De(marcados).Texto());
    SetModalResult(mrOk);
}

}  // namespace pm
