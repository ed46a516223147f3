/*
 * Opens screens by class name. Prepare does the shared work: it finds the class, creates the
 * instance, hands over the list and hooks up the callbacks. The public methods then show the
 * result non-modal or modal. Weak references follow the screen throughout, because code that runs
 * inside it may destroy it before control returns here.
 */
#include "platform/vekcontrols/TPackages_Padrao_VEK.h"

#include <spdlog/spdlog.h>

#include "platform/ui/Dialogs.h"
#include "platform/ui/TDialogRequest.h"
#include "platform/ui/TForm.h"
#include "platform/vekcontrols/TClassRegistry.h"
#include "platform/vekcontrols/TRegisteredClass.h"
#include "platform/vekcontrols/TControleUsuario.h"
#include "platform/vekcontrols/TfrSimples_VEK.h"
#include "platform/veklink/THostContext.h"

namespace pm {

namespace {

enum class Mode { Show, Modal };

// The screen of `className` built, handed its list and made ready to show; nullptr after telling
// the user when it cannot be.
TForm* Prepare(std::string_view className, TComponent* owner, const TListaObj& lista,
               const TPackages_Padrao_VEK::TOnFormCreated& onCreated, const TPackages_Padrao_VEK::TOnFormClosed& onClosed) {
    // The owner is also the way to the host and its registry, so nothing can be looked up without
    // one.
    if (owner == nullptr) throw Error("O carregador precisa do dono da tela " + std::string(className));
    TClassRegistry& registry = HostOf(*owner).Servico<TClassRegistry>("abrir " + std::string(className));
    const TRegisteredClass* entry = registry.GetClass(className);
    if (entry == nullptr) {
        // The person is told what it means to them; the class name is for the support team's log.
        spdlog::warn("Classe não registrada pedida ao carregador: {}", className);
        MessageDlgVEK(owner, TPackages_Padrao_VEK::kFuncaoIndisponivel, TMsgDlgType::mtError, {TMsgDlgBtn::mbOK});
        return nullptr;
    }
    // Uses the registered name rather than the caller's spelling, which may differ in case.
    TComponent* made = registry.CreateInstance(entry->name, owner);
    auto* form = dynamic_cast<TForm*>(made);
    if (form == nullptr) {
        // The instance already belongs to the owner, so it is destroyed here rather than left
        // behind until the owner goes.
        owner->DestroyComponent(made);
        MessageDlgVEK(owner, "A classe \"" + entry->name + "\" não é uma tela.", TMsgDlgType::mtError, {TMsgDlgBtn::mbOK});
        return nullptr;
    }
    TWeakRef<TForm> ref(form);
    try {
        if (auto* screen = dynamic_cast<TfrSimples_VEK*>(form)) {
            // Must come before onCreated and before showing, so that both find the list in place.
            screen->SetListaObj(lista);
        } else if (!lista.IsEmpty()) {
            // Only TfrSimples_VEK takes a list; for another form an empty list is accepted, and a
            // filled one throws instead of being dropped unnoticed.
            throw Error("A tela " + entry->name + " não recebe lista de objetos");
        }
        if (onClosed) {
            // The screen's own handler is kept and runs first, since it may change the action.
            // With caNone the screen stays open, so onClosed is not called.
            form->OnClose = [previous = form->OnClose, onClosed](TObject* sender, TCloseAction& action) {
                if (previous) previous(sender, action);
                if (action != TCloseAction::caNone) {
                    if (auto* closing = dynamic_cast<TForm*>(sender)) onClosed(*closing);
                }
            };
        }
        if (onCreated) onCreated(*form);
    } catch (...) {
        // A step that threw may already have destroyed the form; only a living one is freed before
        // the exception goes on.
        if (TForm* alive = ref.Get()) alive->Free();
        throw;
    }
    // Null when onCreated or an earlier step destroyed the form without throwing; callers treat
    // that as not opened.
    return ref.Get();
}

}  // namespace

TForm* TPackages_Padrao_VEK::CarregaForm(std::string_view className, TComponent* owner) {
    return CarregaFormParamsObj(className, owner, {});
}

TForm* TPackages_Padrao_VEK::CarregaFormParams(std::string_view className, TComponent* owner, const TListaObj& lista) {
    return CarregaFormParamsObj(className, owner, lista);
}

TForm* TPackages_Padrao_VEK::CarregaFormParamsObj(std::string_view className, TComponent* owner, const TListaObj& lista,
                                                   TOnFormCreated onCreated, TOnFormClosed onClosed) {
    TForm* form = Prepare(className, owner, lista, onCreated, onClosed);
    if (form == nullptr) return nullptr;
    TWeakRef<TForm> ref(form);
    try {
        form->Show();
    } catch (...) {
        if (TForm* alive = ref.Get()) alive->Free();
        throw;
    }
    // Show may run code that closes and destroys the screen, in which case the caller gets nullptr
    // and not a dangling pointer.
    return ref.Get();
}

int TPackages_Padrao_VEK::CarregaFormModal(std::string_view className, TComponent* owner, const TListaObj& lista) {
    TForm* form = Prepare(className, owner, lista, nullptr, nullptr);
    if (form == nullptr) return mrNone;
    TWeakRef<TForm> ref(form);
    // The destructor runs after the modal result has been taken, and also when ShowModal throws,
    // so the screen is freed on both paths.
    struct FreeAfter {
        TWeakRef<TForm>& ref;
        ~FreeAfter() {
            if (TForm* alive = ref.Get()) alive->Free();
        }
    } freeAfter{ref};
    return form->ShowModal();
}

// Asks the registry without creating anything or telling the user; a host without a registry
// answers false.
bool TPackages_Padrao_VEK::Disponivel(std::string_view className, const TComponent& sender) {
    const TClassRegistry* registry = HostOf(sender).Classes();
    return registry != nullptr && registry->GetClass(className) != nullptr;
}

}  // namespace pm
