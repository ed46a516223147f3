#pragma once
#include "platform/screens/paycontrols/TfrProcesso_Imposto_Padrao.h"

namespace pm {

// The GPS guide screens' base: the guide drawn on the social-security form.
class TfrProcesso_GPS_Padrao_Folha : public TfrProcesso_Imposto_Padrao {
public:
    explicit TfrProcesso_GPS_Padrao_Folha(TComponent* owner) : TfrProcesso_Imposto_Padrao(owner, TLayoutGuia::GPS) {}
};

}  // namespace pm
