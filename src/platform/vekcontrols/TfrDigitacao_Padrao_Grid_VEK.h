#pragma once
#include "platform/vekcontrols/TfrDigitacao_Padrao_VEK.h"

namespace pm {

// The entry screen with the grid grGridCad of the entries that share the keys typed (fed by the
// manager SetDAOFactory returns, filled by SetGridConsulta, each cell through OnMostraDado).
class TfrDigitacao_Padrao_Grid_VEK : public TfrDigitacao_Padrao_VEK {
public:
    explicit TfrDigitacao_Padrao_Grid_VEK(TComponent* owner);
};
using TfrDigitacao_Padrao_Grid = TfrDigitacao_Padrao_Grid_VEK;

}  // namespace pm
