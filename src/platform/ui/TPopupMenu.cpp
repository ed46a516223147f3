/*
 * Opening the menu records the control first, so that an OnPopup handler can already read
 * PopupComponent.
 */
#include "platform/ui/TPopupMenu.h"

#include "platform/ui/TApplication.h"

namespace pm {

void TPopupMenu::Popup(TControl* on) {
    popupComponent_ = on;
    if (OnPopup) OnPopup(this);
}

void TPopupMenu::UserPopup(TControl& on) {
    TApplication::For(on).UserAction(on, [this, &on] { Popup(&on); });
}

}  // namespace pm
