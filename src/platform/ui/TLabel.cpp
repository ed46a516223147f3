/*
 * Constructs the control by handing its owner on to TControl.
 */
#include "platform/ui/TLabel.h"

namespace pm {

TLabel::TLabel(TComponent* owner) : TControl(owner) {}

}  // namespace pm
