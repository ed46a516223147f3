#include "platform/vekcontrols/TfrSelecaoCodigos.h"

#include <algorithm>

#include "platform/ui/TButton.h"
#include "platform/ui/TCheckListBox.h"
#include "platform/ui/TForm.h"
#include "platform/vekcontrols/TEdit_Codigo_Search_VEK.h"

namespace pm {

TfrSelecaoCodigos::TfrSelecaoCodigos(TComponent* owner, TEdit_Codigo_Search_VEK& edit)
    : TfrSelecaoCodigos(owner, "Seleção de códigos", edit.CodigosCadastrados(), {},
                        [&edit](std::vector<int64_t> marcados) { edit.SetText(TSelecaoCodigos::De(marcados).Texto()); }) {
    const TSelecaoCodigos selecionados = edit.Selecao();
    for (size_t i = 0; i < codigos_.size(); ++i) clCodigos->SetChecked(static_cast<int>(i), selecionados.Contem(codigos_[i]));
}

TfrSelecaoCodigos::TfrSelecaoCodigos(TComponent* owner, std::string titulo, const TCodigos& codigos,
                                     const std::vector<int64_t>& marcados, std::function<void(std::vector<int64_t>)> confirma)
    : TfrSimples_VEK(owner), confirma_(std::move(confirma)) {
    SetName("frSelecaoCodigos");
    SetCaption(std::move(titulo));
    clCodigos = Add<TCheckListBox>("clCodigos");
    Monta(codigos, marcados);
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

void TfrSelecaoCodigos::Monta(const TCodigos& codigos, const std::vector<int64_t>& marcados) {
    for (const auto& [codigo, descricao] : codigos) {
        clCodigos->Items().Add(std::to_string(codigo) + " - " + descricao);
        clCodigos->SetChecked(static_cast<int>(codigos_.size()),
                              std::find(marcados.begin(), marcados.end(), codigo) != marcados.end());
        codigos_.push_back(codigo);
    }
}

void TfrSelecaoCodigos::Mostra(TComponent& origem, const std::function<TfrSelecaoCodigos*(TComponent*)>& cria) {
    TComponent* dono = &origem;
    while (dono != nullptr && dynamic_cast<TForm*>(dono) == nullptr) dono = dono->Owner();
    if (dono == nullptr) return;
    TfrSelecaoCodigos* lista = cria(dono);
    try {
        lista->ShowModal();
    } catch (...) {
        dono->DestroyComponent(lista);
        throw;
    }
    dono->DestroyComponent(lista);
}

void TfrSelecaoCodigos::Seleciona(TEdit_Codigo_Search_VEK& edit) {
    Mostra(edit, [&edit](TComponent* dono) { return Create<TfrSelecaoCodigos>(dono, edit); });
}

std::optional<std::vector<int64_t>> TfrSelecaoCodigos::Seleciona(TComponent& dono, std::string titulo, const TCodigos& codigos,
                                                                 const std::vector<int64_t>& marcados) {
    std::optional<std::vector<int64_t>> escolhidos;
    Mostra(dono, [&](TComponent* form) {
        return Create<TfrSelecaoCodigos>(form, titulo, codigos, marcados,
                                         [&escolhidos](std::vector<int64_t> m) { escolhidos = std::move(m); });
    });
    return escolhidos;
}

void TfrSelecaoCodigos::btMarcarTodosClick(TObject*) { clCodigos->CheckAll(clCodigos->CheckedCount() < clCodigos->Items().Count()); }

void TfrSelecaoCodigos::btOKClick(TObject*) {
    std::vector<int64_t> marcados;
    for (size_t i = 0; i < codigos_.size(); ++i)
        if (clCodigos->Checked(static_cast<int>(i))) marcados.push_back(codigos_[i]);
    confirma_(std::move(marcados));
    SetModalResult(mrOk);
}

}  // namespace pm
