/*
 * Boxes a changeable flag as a TObject, so it can go where an object is expected.
 */
#pragma once
#include "platform/ui/TObject.h"

namespace pm {

class TBoolean_VEK : public TObject {
public:
    explicit TBoolean_VEK(bool value = false) : value_(value) {}
    bool GetValor() const { return value_; }
    void SetValor(bool value) { value_ = value; }

private:
    bool value_;
};

}  // namespace pm
