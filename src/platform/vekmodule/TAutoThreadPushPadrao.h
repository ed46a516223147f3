#pragma once
#include "platform/vekmodule/TAutoThreadPadrao.h"

namespace pm {

// The base of the tasks the scheduler pushes to a workstation: the inherited step of Execute
// tells the task log the task started and with which values.
class TAutoThreadPushPadrao : public TAutoThreadPadrao {
public:
    explicit TAutoThreadPushPadrao(TComponent* owner) : TAutoThreadPadrao(owner) {}
    void Execute() override;
};

}  // namespace pm
