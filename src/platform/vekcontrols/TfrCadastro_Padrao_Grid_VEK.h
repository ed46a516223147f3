#pragma once
#include "platform/vekcontrols/TfrCadastro_Padrao_VEK.h"

namespace pm {

// The register with a grid of records.
class TfrCadastro_Padrao_Grid_VEK : public TfrCadastro_Padrao_VEK {
public:
    explicit TfrCadastro_Padrao_Grid_VEK(TComponent* owner);
};

}  // namespace pm
