/*
 * Keeps the object list a screen was opened with and finds the host through the screen's
 * application.
 */
#include "platform/vekcontrols/SimpleForm.h"

#include "platform/vekcontrols/HostBinding.h"

namespace pm {

TfrSimples_VEK::TfrSimples_VEK(TComponent* owner) : TForm(owner) { SetKeyPreview(true); }

void TfrSimples_VEK::SetListaObj(const TListaObj& lista) { lista_ = lista; }

THostContext& TfrSimples_VEK::Host() const { return HostOf(*this); }

void TfrSimples_VEK::FormClose(TCloseAction& action) {
    TForm::FormClose(action);
    // Set after the base step, so it overrides any action chosen there.
    action = TCloseAction::caFree;
}

}  // namespace pm
