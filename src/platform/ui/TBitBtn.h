#pragma once
#include "platform/ui/TButton.h"

namespace pm {

// Adds nothing of its own to TButton, whose constructors it inherits.
class TBitBtn : public TButton {
public:
    using TButton::TButton;
};

}  // namespace pm
