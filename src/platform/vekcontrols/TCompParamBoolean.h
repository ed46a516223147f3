#pragma once
#include "platform/ui/TComponent.h"

namespace pm {

// A flag handed as a component of a screen (it lives as long as its owner).
class TCompParamBoolean : public TComponent {
public:
    TCompParamBoolean(TComponent* owner, bool value = false) : TComponent(owner), value_(value) {}
    bool GetValor() const { return value_; }
    void SetValor(bool value) { value_ = value; }

private:
    bool value_;
};

}  // namespace pm
