#pragma once
#include "platform/ui/TEdit.h"

namespace pm {

// A folder edit: the folder is typed, or chosen in the folder dialog that a double click or F4
// opens, starting at the folder typed. A folder chosen replaces the text (OnChange follows); a
// cancelled dialog leaves it as it was.
class TEdit_Diretorio_Padrao_VEK : public TEdit {
public:
    explicit TEdit_Diretorio_Padrao_VEK(TComponent* owner);

    // Opens the folder dialog; true when a folder was chosen.
    bool EscolhePasta();

    bool HandleKey(uint16_t key, TShiftState shift) override;

private:
    void DblClickPasta(TObject* sender);
};

}  // namespace pm
