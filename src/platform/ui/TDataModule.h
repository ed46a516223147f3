#pragma once
#include "platform/ui/TComponent.h"
#include "platform/ui/Events.h"

namespace pm {

// A container of non-visual components (datasets of a catalogue). DataModuleCreate runs once
// it is built, DataModuleDestroy before it goes; overrides call the base step first.
class TDataModule : public TComponent {
public:
    using TComponent::TComponent;
    TNotifyEvent OnCreate;
    TNotifyEvent OnDestroy;

protected:
    virtual void DataModuleCreate() {}
    virtual void DataModuleDestroy() {}
    void AfterConstruction() override {
        DataModuleCreate();
        if (OnCreate) OnCreate(this);
    }
    void BeforeDestruction() override {
        DataModuleDestroy();
        if (OnDestroy) OnDestroy(this);
    }
};

}  // namespace pm
