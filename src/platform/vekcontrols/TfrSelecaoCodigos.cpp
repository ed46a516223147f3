/*
 * Shows values with check boxes in a modal list and hands the ticked ones to a callback on OK. The
 * Seleciona overloads differ in where the items come from and what the callback does with them;
 * they all end in Mostra, which finds the form, runs the dialog and destroys it. itens_ and the
 * lines of clCodigos share the same index, which is how btOKClick gets from a tick back to its
 * value.
 */
#include "platform/vekcontrols/TfrSelecaoCodigos.h"

#include <algorithm>

#include "platform/ui/TButton.h"
#include "platform/ui/TCheckListBox.h"
#include "platform/ui/TForm.h"
#include "platform/vekcontrols/TEdit_Codigo_Search_VEK.h"

namespace pm {

TfrSelecaoCodigos::TfrSelecaoCodigos(TComponent* owner, std::vector<TItemSelecao> itens, TGravaSelecao grava,
                                     std::string titulo)
    : TfrSimples_VEK(owner), itens_(std::move(itens)), grava_(std::move(grava)) {
    SetName("frSelecaoCodigos");
    SetCaption(std::move(titulo));
    clCodigos = Add<TCheckListBox>("clCodigos");
    for (size_t i = 0; i < itens_.size(); ++i) {
        clCodigos->Items().Add(itens_[i].valor + " - " + itens_[i].descricao);
        clCodigos->SetChecked(static_cast<int>(i), itens_[i].marcado);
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

// A code in `marcados` that `codigos` does not list is dropped, so OK cannot hand it back.
std::vector<TfrSelecaoCodigos::TItemSelecao> TfrSelecaoCodigos::Itens(const TCodigos& codigos,
                                                                      const std::vector<int64_t>& marcados) {
    std::vector<TItemSelecao> itens;
    for (const auto& [codigo, descricao] : codigos)
        itens.push_back({std::to_string(codigo), descricao,
                         std::find(marcados.begin(), marcados.end(), codigo) != marcados.end()});
    return itens;
}

// Climbs the owners from `origem`, itself included, to the first form. Without one it returns
// before calling `cria`: no dialog opens and the callback never runs.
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
    const TSelecaoCodigos selecionados = edit.Selecao();
    std::vector<TItemSelecao> itens;
    // Items come from the stored codes alone: with 4 and 6 stored and the edit selecting 4 to 6,
    // OK writes back 4 and 6 without the 5.
    for (const auto& [codigo, descricao] : edit.CodigosCadastrados())
        itens.push_back({std::to_string(codigo), descricao, selecionados.Contem(codigo)});
    // Holding `edit` by reference works because the dialog is modal and is destroyed before this
    // call returns.
    Seleciona(edit, std::move(itens), [&edit](const std::vector<std::string>& marcados) {
        std::vector<int64_t> codigos;
        for (const std::string& m : marcados) codigos.push_back(std::stoll(m));
        edit.SetText(TSelecaoCodigos::De(codigos).Texto());
    });
}

void TfrSelecaoCodigos::Seleciona(TControl& edit, std::vector<TItemSelecao> itens, TGravaSelecao grava) {
    // Moving out of the captures is right only while Mostra calls `cria` at most once.
    Mostra(edit, [&](TComponent* dono) { return Create<TfrSelecaoCodigos>(dono, std::move(itens), std::move(grava)); });
}

std::optional<std::vector<int64_t>> TfrSelecaoCodigos::Seleciona(TComponent& dono, std::string titulo, const TCodigos& codigos,
                                                                 const std::vector<int64_t>& marcados) {
    // Stays nullopt on Cancel, whereas OK with nothing ticked gives an empty vector.
    std::optional<std::vector<int64_t>> escolhidos;
    Mostra(dono, [&](TComponent* form) {
        return Create<TfrSelecaoCodigos>(
            form, Itens(codigos, marcados),
            [&escolhidos](const std::vector<std::string>& m) {
                std::vector<int64_t> codigos;
                for (const std::string& valor : m) codigos.push_back(std::stoll(valor));
                escolhidos = std::move(codigos);
            },
            std::move(titulo));
    });
    return escolhidos;
}

// With 2 of 5 ticked, 2 < 5 ticks them all; with 5 of 5 the test fails and all are cleared.
void TfrSelecaoCodigos::btMarcarTodosClick(TObject*) { clCodigos->CheckAll(clCodigos->CheckedCount() < clCodigos->Items().Count()); }

void TfrSelecaoCodigos::btOKClick(TObject*) {
    std::vector<std::string> marcados;
    for (size_t i = 0; i < itens_.size(); ++i)
        if (clCodigos->Checked(static_cast<int>(i))) marcados.push_back(itens_[i].valor);
    // Runs before the modal result is set, so a callback that throws does not leave the dialog
    // accepted.
    grava_(marcados);
    SetModalResult(mrOk);
}

}  // namespace pm
