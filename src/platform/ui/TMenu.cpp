/*
 * Creates the root item of a menu's tree and sends shortcut searches to it.
 */
#include "platform/ui/TMenu.h"

namespace pm {

TMenu::TMenu(TComponent* owner) : TComponent(owner), items_(Create<TMenuItem>(this)) {}

TMenuItem* TMenu::FindShortCut(uint16_t key, TShiftState shift) const { return items_->FindShortCut(key, shift); }

}  // namespace pm
