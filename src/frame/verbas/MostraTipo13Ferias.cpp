/*
 * Installs a display handler on the grid that replaces the shown text of BDTIPOCODVERREL alone; a
 * null value is looked up as an empty string.
 */
#include "frame/verbas/MostraTipo13Ferias.h"

#include "platform/db/SqlIdentifier.h"
#include "platform/screens/staff/TPreencheCombosRH.h"
#include "platform/vekcontrols/TGrid_Padrao_VEK.h"

namespace pm {

void MostraTipo13Ferias(TGrid_Padrao_VEK& grid) {
    grid.OnMostraDado = [](TObject*, const std::string& coluna, const DbValue& valor, std::string& texto) {
        if (SameIdentifier(coluna, "BDTIPOCODVERREL"))
            texto = TPreencheCombosRH::GetDescTipo_1_3_Ferias(valor.IsNull() ? std::string() : valor.AsString());
    };
}

}  // namespace pm
