#include "platform/vekcontrols/TfrDigitacao_Padrao_Grid_VEK.h"

namespace pm {

TfrDigitacao_Padrao_Grid_VEK::TfrDigitacao_Padrao_Grid_VEK(TComponent* owner) : TfrDigitacao_Padrao_VEK(owner) { CriaGrid(); }

}  // namespace pm
