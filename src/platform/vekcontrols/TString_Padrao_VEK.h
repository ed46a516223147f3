#pragma once
#include <string>

#include "platform/ui/TObject.h"

namespace pm {

// Boxed values of object lists. A screen copies what it needs from them in SetListaObj; the
// caller's boxes go when the list goes.
class TString_Padrao_VEK : public TObject {
public:
    explicit TString_Padrao_VEK(std::string value = {}) : value_(std::move(value)) {}
    const std::string& GetValor() const { return value_; }
    void SetValor(std::string value) { value_ = std::move(value); }

private:
    std::string value_;
};

}  // namespace pm
