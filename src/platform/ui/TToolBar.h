/*
 * Declares a tool bar that adds only its constructor to TWinControl.
 */
#pragma once
#include "platform/ui/TWinControl.h"

namespace pm {

class TToolBar : public TWinControl {
public:
    explicit TToolBar(TComponent* owner);
};

}  // namespace pm
