#pragma once
#include "platform/core/TDateTime_VEK.h"
#include "platform/ui/TObject.h"

namespace pm {

// A date in an object list.
class TDateTime_Padrao_VEK : public TObject {
public:
    explicit TDateTime_Padrao_VEK(TDateTime_VEK value = {}) : value_(value) {}
    // "DD/MM/YYYY"; EConvertError when it is not a date.
    explicit TDateTime_Padrao_VEK(std::string_view text) : value_(TDateTime_VEK::Parse(text)) {}
    const TDateTime_VEK& GetValor() const { return value_; }
    void SetValor(TDateTime_VEK value) { value_ = value; }

private:
    TDateTime_VEK value_;
};

}  // namespace pm
