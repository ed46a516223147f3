/*
 * Tries the control types with a value of their own in turn, and falls back to the control's text
 * when none matches.
 */
#include "platform/ui/ValorDoControle.h"

#include "platform/ui/TCheckBox.h"
#include "platform/ui/TComboBox.h"
#include "platform/ui/TRadioGroup.h"

namespace pm {

std::string ValorDoControle(const TControl& controle) {
    if (const auto* ck = dynamic_cast<const TCheckBox*>(&controle)) return ck->Checked() ? "TRUE" : "FALSE";
    // The item's number, not its caption.
    if (const auto* cb = dynamic_cast<const TComboBox*>(&controle)) return std::to_string(cb->ItemIndex());
    if (const auto* rg = dynamic_cast<const TRadioGroup*>(&controle)) return std::to_string(rg->ItemIndex());
    return controle.Text();
}

}  // namespace pm
