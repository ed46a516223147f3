/*
 * A separate menu type that takes TMenu's constructors and behaviour unchanged.
 */
#pragma once
#include "platform/ui/TMenu.h"

namespace pm {

class TMainMenu : public TMenu {
public:
    using TMenu::TMenu;
};

}  // namespace pm
