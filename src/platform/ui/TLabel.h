/*
 * A control without a window, taking its behaviour from TControl.
 */
#pragma once
#include "platform/ui/TControl.h"

namespace pm {

class TLabel : public TControl {
public:
    explicit TLabel(TComponent* owner);
};

}  // namespace pm
