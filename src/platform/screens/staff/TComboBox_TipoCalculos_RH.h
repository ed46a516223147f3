#pragma once
#include "platform/ui/TComboBox.h"

namespace pm {

// The payroll-kind combo: "Todos", "Folha normal" ... "Folha avulsa", each item carrying its code.
class TComboBox_TipoCalculos_RH : public TComboBox {
public:
    explicit TComboBox_TipoCalculos_RH(TComponent* owner);

    // The code of the chosen item; -1 when none is chosen.
    int GetTipoComboCalc() const;
    // Chooses the item of a code; no item chosen when the combo does not list it.
    void SetIndexTipo(int tipo);
};

}  // namespace pm
