/*
 * A drop-down list of payroll kinds, filled at construction, that leaves the translation between
 * item index and code to TPreencheCombosRH, so callers need not rely on positions.
 */
#include "platform/screens/staff/TComboBox_TipoCalculos_RH.h"

#include "platform/screens/staff/TPreencheCombosRH.h"

namespace pm {

TComboBox_TipoCalculos_RH::TComboBox_TipoCalculos_RH(TComponent* owner) : TComboBox(owner) {
    SetStyle(TComboBoxStyle::csDropDownList);
    TPreencheCombosRH::SetListaTipo(Items());
}

int TComboBox_TipoCalculos_RH::GetTipoComboCalc() const { return TPreencheCombosRH::GetCodigo(Items(), ItemIndex()); }

void TComboBox_TipoCalculos_RH::SetIndexTipo(int tipo) { SetItemIndex(TPreencheCombosRH::IndexOfCodigo(Items(), tipo)); }

}  // namespace pm
