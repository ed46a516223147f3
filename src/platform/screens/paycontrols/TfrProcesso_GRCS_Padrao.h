#pragma once
#include "platform/screens/paycontrols/TfrProcesso_Imposto_Padrao.h"

namespace pm {

// The union contribution guide screens' base.
class TfrProcesso_GRCS_Padrao : public TfrProcesso_Imposto_Padrao {
public:
    explicit TfrProcesso_GRCS_Padrao(TComponent* owner) : TfrProcesso_Imposto_Padrao(owner, TLayoutGuia::GRCS) {}
};

}  // namespace pm
