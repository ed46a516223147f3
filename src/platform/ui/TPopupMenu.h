#pragma once
#include "platform/ui/Events.h"
#include "platform/ui/TMenu.h"

namespace pm {

class TControl;

// The menu of a control's right button. Its shortcuts work while the control has the focus.
class TPopupMenu : public TMenu {
public:
    using TMenu::TMenu;
    TControl* PopupComponent() const { return popupComponent_; }
    TNotifyEvent OnPopup;
    void Popup(TControl* on);
    // A person opens the menu on `on` (its entries are then chosen with UserClick).
    void UserPopup(TControl& on);

private:
    TControl* popupComponent_ = nullptr;
};

}  // namespace pm
