#pragma once
#include "platform/vekcontrols/TfrCadastro_Padrao_VEK.h"

namespace pm {

// The entry screen: a register of entries keyed by several fields (company, employee,
// competence ...), without the navigation of the plain register.
class TfrDigitacao_Padrao_VEK : public TfrCadastro_Padrao_VEK {
public:
    explicit TfrDigitacao_Padrao_VEK(TComponent* owner);
};

}  // namespace pm
