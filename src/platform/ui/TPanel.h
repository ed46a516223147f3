#pragma once
#include "platform/ui/TWinControl.h"

namespace pm {

// A container with a caption (the suite shows values in read-only panels).
class TPanel : public TWinControl {
public:
    explicit TPanel(TComponent* owner);
};

}  // namespace pm
