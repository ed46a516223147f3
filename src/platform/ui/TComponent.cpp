/*
 * Holds the ownership tree: a component keeps its children in insertion order through owning
 * pointers, and a plain pointer back to its owner. CreateFrom inserts a new object before running
 * its creation step. Destruction runs the destroy step on the whole object, takes it off the list
 * and then deletes it. Application and Dialogs climb the owner chain.
 */
#include "platform/ui/TComponent.h"

#include <algorithm>

#include "platform/core/Texts.h"
#include "platform/ui/TApplication.h"

namespace pm {

// Only the pointer is stored here; the owner takes possession later, in InsertComponent.
TComponent::TComponent(TComponent* owner) : owner_(owner), alive_(std::make_shared<char>(0)) {}

TComponent::~TComponent() {
    // Repeated here for objects that end without the destroy step, such as one whose derived
    // constructor throws.
    destroying_ = true;
    alive_.reset();
    DestroyComponents();
}

void TComponent::RunBeforeDestruction() {
    if (destroying_) return;
    // Set before the virtual step, so a second request made from inside it returns at once.
    destroying_ = true;
    alive_.reset();
    BeforeDestruction();
}

TComponent* TComponent::Components(int index) const {
    if (index < 0 || index >= ComponentCount()) {
        throw Error("Componente " + std::to_string(index) + " fora da lista de " + name_);
    }
    return components_[static_cast<size_t>(index)].get();
}

TComponent* TComponent::FindComponent(std::string_view name) const {
    if (name.empty()) return nullptr;
    const std::string wanted = ToUpper(name);
    for (const auto& component : components_) {
        // A component being destroyed is skipped, which also frees its name for a new one.
        if (!component->Destroying() && ToUpper(component->name_) == wanted) return component.get();
    }
    return nullptr;
}

TComponent* TComponent::FindComponentDeep(std::string_view name) const {
    // Direct children are tried first, so a near match wins over a nested one.
    if (TComponent* found = FindComponent(name)) return found;
    for (const auto& component : components_) {
        if (TComponent* found = component->FindComponentDeep(name)) return found;
    }
    return nullptr;
}

void TComponent::CheckNameFree(std::string_view name, const TComponent* except) const {
    if (name.empty()) return;
    TComponent* other = FindComponent(name);
    // The exception lets a component keep its own name or change just its case, as from "edit1" to
    // "Edit1".
    if (other != nullptr && other != except) {
        throw Error("Já existe um componente chamado \"" + std::string(name) + "\" em " +
                    (name_.empty() ? ClassName() : name_));
    }
}

void TComponent::SetName(std::string_view name) {
    if (owner_ != nullptr) owner_->CheckNameFree(name, this);
    name_ = std::string(name);
}

TComponent* TComponent::InsertComponent(TOwnedPtr<TComponent> component) {
    if (!component) throw Error("InsertComponent: componente nulo");
    if (component->owner_ != this) throw Error("InsertComponent: o componente pertence a outro dono");
    // Checked again because another component may have taken the name between construction and
    // insertion.
    CheckNameFree(component->name_, component.get());
    components_.push_back(std::move(component));
    return components_.back().get();
}

TOwnedPtr<TComponent> TComponent::RemoveComponent(TComponent* component) {
    auto it = std::find_if(components_.begin(), components_.end(),
                           [component](const auto& owned) { return owned.get() == component; });
    if (it == components_.end()) throw Error("RemoveComponent: o componente não pertence a " + name_);
    TOwnedPtr<TComponent> taken = std::move(*it);
    components_.erase(it);
    return taken;
}

void TComponent::DestroyComponent(TComponent* component) {
    auto it = std::find_if(components_.begin(), components_.end(),
                           [component](const auto& owned) { return owned.get() == component; });
    if (it == components_.end()) return;
    // The destroy step may still look the component up; it leaves the list only afterwards.
    (*it)->RunBeforeDestruction();
    // The destroy step may have added or removed components, which invalidates the iterator, so
    // the search is repeated.
    it = std::find_if(components_.begin(), components_.end(),
                      [component](const auto& owned) { return owned.get() == component; });
    if (it == components_.end()) return;
    // Ownership leaves the list before the object is deleted, so its destructor never meets a
    // half-erased entry.
    TOwnedPtr<TComponent> taken = std::move(*it);
    components_.erase(it);
    taken.reset();
}

void TComponent::DestroyComponents() {
    while (!components_.empty()) DestroyComponent(components_.back().get());
}

void TComponent::Free() {
    if (owner_ == nullptr) throw Error("Free: " + ClassName() + " não tem dono; quem o criou o destrói");
    // This object no longer exists after the call, so nothing may use it from here on.
    owner_->DestroyComponent(this);
}

TComponent* CreateFrom(TComponent* owner, TOwnedPtr<TComponent> made) {
    if (!made) throw Error("CreateFrom: nada foi criado");
    if (owner == nullptr || made->Owner() != owner) throw Error("CreateFrom: o componente deve ser construído com o seu dono");
    TComponent* raw = owner->InsertComponent(std::move(made));
    try {
        raw->RunAfterConstruction();
    } catch (...) {
        // The owner already holds the object, so it must be taken out and destroyed there before
        // the exception goes on.
        owner->DestroyComponent(raw);
        throw;
    }
    return raw;
}

TApplication* TComponent::Application() const {
    const TComponent* root = this;
    while (root->owner_ != nullptr) root = root->owner_;
    return dynamic_cast<TApplication*>(const_cast<TComponent*>(root));
}

IDialogService& TComponent::Dialogs() const {
    for (const TComponent* c = this; c != nullptr; c = c->owner_) {
        if (IDialogService* service = c->OwnDialogService()) return *service;
    }
    throw Error("Nenhum serviço de diálogos alcança " + (name_.empty() ? ClassName() : name_));
}

}  // namespace pm
