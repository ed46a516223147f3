/*
 * A windowed control that adds only its constructor to TWinControl.
 */
#pragma once
#include "platform/ui/TWinControl.h"

namespace pm {

class TGroupBox : public TWinControl {
public:
    explicit TGroupBox(TComponent* owner);
};

}  // namespace pm
