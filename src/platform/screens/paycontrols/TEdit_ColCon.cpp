#include "platform/screens/paycontrols/TEdit_ColCon.h"

namespace pm {

TEdit_ColCon::TEdit_ColCon(TComponent* owner) : TEdit_Codigo_Search_Folha(owner) {}

void TEdit_ColCon::SetNenhum(bool nenhum) {
    if (nenhum == FNenhum) return;
    FNenhum = nenhum;
    // Whatever was typed goes: a person switched off has no codes, and one switched on starts empty.
    Clear();
    SetReadOnly(nenhum);
    SetDescricao(nenhum ? kNulo : "");
}

bool TEdit_ColCon::HandleKey(uint16_t key, TShiftState shift) {
    if (key == VK_F5 && shift.Empty() && permiteNenhum_ && Enabled()) {
        SetNenhum(!FNenhum);
        return true;
    }
    return TEdit_Codigo_Search_Folha::HandleKey(key, shift);
}

}  // namespace pm
