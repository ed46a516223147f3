/*
 * Boxes a 64-bit integer as a TObject, so that a plain number can travel in a list of objects.
 */
#pragma once
#include <cstdint>

#include "platform/ui/TObject.h"

namespace pm {

class TInteger_VEK : public TObject {
public:
    explicit TInteger_VEK(int64_t value = 0) : value_(value) {}
    int64_t GetValor() const { return value_; }
    void SetValor(int64_t value) { value_ = value; }

private:
    int64_t value_;
};
using TInteger_Padrao_VEK = TInteger_VEK;

}  // namespace pm
