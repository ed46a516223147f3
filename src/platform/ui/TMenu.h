/*
 * A menu is a component around one root item; entries hang below that root, and shortcut searches
 * start there.
 */
#pragma once
#include "platform/ui/TComponent.h"
#include "platform/ui/Events.h"
#include "platform/ui/TMenuItem.h"

namespace pm {

class TMenu : public TComponent {
public:
    explicit TMenu(TComponent* owner);
    TMenuItem* Items() const { return items_; }
    TMenuItem* FindShortCut(uint16_t key, TShiftState shift) const;

private:
    TMenuItem* items_ = nullptr;
};

}  // namespace pm
