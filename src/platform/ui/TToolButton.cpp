/*
 * Starts each button with AllowAllUp on and drops clicks on a separator.
 */
#include "platform/ui/TToolButton.h"

namespace pm {

TToolButton::TToolButton(TComponent* owner) : TSpeedButton(owner) { SetAllowAllUp(true); }

void TToolButton::Click() {
    if (style_ == TToolButtonStyle::tbsSeparator) return;
    TSpeedButton::Click();
}

}  // namespace pm
