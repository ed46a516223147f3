#pragma once
#include "platform/screens/paycontrols/TfrProcesso_Imposto_Padrao.h"

namespace pm {

// The DARF guide screens' base: the guide drawn on the federal revenue's form.
class TfrProcesso_Darf_Padrao_Folha : public TfrProcesso_Imposto_Padrao {
public:
    explicit TfrProcesso_Darf_Padrao_Folha(TComponent* owner) : TfrProcesso_Imposto_Padrao(owner, TLayoutGuia::DARF) {}
};

}  // namespace pm
