/*
 * Lets a folder be typed or picked: F4 and the double click wired in the constructor both end in
 * EscolhePasta, which puts the folder chosen into the text.
 */
#include "platform/ui/TEdit_Diretorio_Padrao_VEK.h"

#include "platform/ui/Dialogs.h"

namespace pm {

TEdit_Diretorio_Padrao_VEK::TEdit_Diretorio_Padrao_VEK(TComponent* owner) : TEdit(owner) {
    OnDblClick = Method(this, &TEdit_Diretorio_Padrao_VEK::DblClickPasta);
}

bool TEdit_Diretorio_Padrao_VEK::EscolhePasta() {
    // Tested here rather than in the callers, so both ways of opening obey it.
    if (!EnabledInTree() || ReadOnly()) return false;
    const std::optional<std::string> pasta = DlgEscolhePasta(this, Text());
    if (!pasta) return false;
    SetText(*pasta);
    return true;
}

bool TEdit_Diretorio_Padrao_VEK::HandleKey(uint16_t key, TShiftState shift) {
    if (key == VK_F4 && shift.Empty()) {
        EscolhePasta();
        // F4 is used up even when no folder was chosen.
        return true;
    }
    return TEdit::HandleKey(key, shift);
}

void TEdit_Diretorio_Padrao_VEK::DblClickPasta(TObject*) { EscolhePasta(); }

}  // namespace pm
