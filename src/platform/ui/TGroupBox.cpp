/*
 * Builds a windowed control whose tab stop is off from construction.
 */
#include "platform/ui/TGroupBox.h"

namespace pm {

TGroupBox::TGroupBox(TComponent* owner) : TWinControl(owner) { SetTabStop(false); }

}  // namespace pm
