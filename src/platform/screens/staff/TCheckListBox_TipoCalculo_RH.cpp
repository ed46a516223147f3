/*
 * A checklist whose items carry calculation codes, filled once by the constructor. Callers work
 * with codes, and TPreencheCombosRH translates between a code and its item index in both
 * directions.
 */
#include "platform/screens/staff/TCheckListBox_TipoCalculo_RH.h"

#include "platform/screens/staff/TPreencheCombosRH.h"

namespace pm {

TCheckListBox_TipoCalculo_RH::TCheckListBox_TipoCalculo_RH(TComponent* owner) : TCheckListBox(owner) {
    SetColumns(2);
    TPreencheCombosRH::AddListaTipoCheckList(Items());
}

int TCheckListBox_TipoCalculo_RH::GetTipo(int index) const { return TPreencheCombosRH::GetCodigo(Items(), index); }

int TCheckListBox_TipoCalculo_RH::IndexOfTipo(int tipo) const { return TPreencheCombosRH::IndexOfCodigo(Items(), tipo); }

std::vector<int> TCheckListBox_TipoCalculo_RH::GetTiposMarcados() const {
    std::vector<int> tipos;
    for (int i = 0; i < Items().Count(); ++i)
        if (Checked(i)) tipos.push_back(GetTipo(i));
    return tipos;
}

void TCheckListBox_TipoCalculo_RH::SetTiposMarcados(const std::vector<int>& tipos) {
    // Cleared first, so that ticks from an earlier selection do not remain beside the new ones.
    CheckAll(false);
    for (int tipo : tipos)
        if (const int index = IndexOfTipo(tipo); index >= 0) SetChecked(index, true);
}

}  // namespace pm
