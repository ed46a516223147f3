#pragma once
#include "platform/ui/TEdit.h"

namespace pm {

// An invoice's number or series: digits only, kept as typed (leading zeros included).
class TEdit_NumeroNF : public TEdit {
public:
    explicit TEdit_NumeroNF(TComponent* owner) : TEdit(owner) { SetMaxLength(15); }

protected:
    bool AcceptChar(char32_t ch) const override { return ch >= '0' && ch <= '9'; }
};

}  // namespace pm
