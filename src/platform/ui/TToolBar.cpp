/*
 * Builds the tool bar as a control that Tab skips.
 */
#include "platform/ui/TToolBar.h"

namespace pm {

TToolBar::TToolBar(TComponent* owner) : TWinControl(owner) { SetTabStop(false); }

}  // namespace pm
