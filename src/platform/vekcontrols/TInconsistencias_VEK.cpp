/*
 * Collects findings of three kinds and shows them in one dialog list. Execute copies them into the
 * request in the order of itens_, so the index the dialog passes to `fix` is also the item's index
 * here. Corrige uses it to open the form named by the item's correction class.
 */
#include "platform/vekcontrols/TInconsistencias_VEK.h"

#include "platform/ui/IDialogService.h"
#include "platform/vekcontrols/TPackages_Padrao_VEK.h"

namespace pm {

namespace {

TMessageKind KindOf(TTipoInconsistencia tipo) {
    switch (tipo) {
        case TTipoInconsistencia::Erro: return TMessageKind::Erro;
        case TTipoInconsistencia::Atencao: return TMessageKind::Atencao;
        case TTipoInconsistencia::Informativo: return TMessageKind::Informativo;
    }
    // Reached only by a value outside the enumeration, which is then shown as an error.
    return TMessageKind::Erro;
}

}  // namespace

TInconsistencias_VEK::TInconsistencias_VEK(TComponent* owner) : TComponent(owner) {}

void TInconsistencias_VEK::Add_Erro(std::string texto, std::string classeCorrecao, TListaObj lista) {
    Add({TTipoInconsistencia::Erro, std::move(texto), std::move(classeCorrecao), std::move(lista), nullptr});
}

void TInconsistencias_VEK::Add_Atencao(std::string texto, std::string classeCorrecao, TListaObj lista) {
    Add({TTipoInconsistencia::Atencao, std::move(texto), std::move(classeCorrecao), std::move(lista), nullptr});
}

void TInconsistencias_VEK::Add_Informativo(std::string texto, std::string classeCorrecao, TListaObj lista) {
    Add({TTipoInconsistencia::Informativo, std::move(texto), std::move(classeCorrecao), std::move(lista), nullptr});
}

const TItemInconsistencia& TInconsistencias_VEK::Items(int index) const {
    // Checked while still signed: -1 cast to size_t would become a huge index.
    if (index < 0 || index >= Count()) {
        throw Error("Inconsistência " + std::to_string(index) + " fora da lista de " + std::to_string(Count()));
    }
    return itens_[static_cast<size_t>(index)];
}

std::vector<std::string> TInconsistencias_VEK::Textos() const {
    std::vector<std::string> textos;
    for (const auto& item : itens_) textos.push_back(item.texto);
    return textos;
}

void TInconsistencias_VEK::Execute() {
    if (itens_.empty()) return;
    TMessageListRequest request;
    request.caption = caption_;
    request.sender = this;
    for (const auto& item : itens_)
        request.items.push_back({KindOf(item.tipo), item.texto, !item.classeCorrecao.empty(), item.grupo});
    // The callback captures `this`, so this component must outlive any call the dialog makes to
    // it.
    request.fix = [this](size_t index) { Corrige(static_cast<int>(index)); };
    Dialogs().ShowList(request);
}

bool TInconsistencias_VEK::Corrige(int index) {
    // A copy, so the item stays whole even if the list changes while the form is being opened.
    const TItemInconsistencia item = Items(index);
    if (item.classeCorrecao.empty()) return false;
    TComponent* owner = Owner() != nullptr ? Owner() : this;
    // True means a form was obtained, not that the problem is solved; the item stays in the list.
    return TPackages_Padrao_VEK::CarregaFormParamsObj(item.classeCorrecao, owner, item.listaCorrecao) != nullptr;
}

}  // namespace pm
