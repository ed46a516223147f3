/*
 * Sets a panel up as a container that is no tab stop.
 */
#include "platform/ui/TPanel.h"

namespace pm {

TPanel::TPanel(TComponent* owner) : TWinControl(owner) { SetTabStop(false); }

}  // namespace pm
