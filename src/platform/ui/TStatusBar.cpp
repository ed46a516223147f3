/*
 * Stores the panels of a status bar and gives access to them by index, refusing an index out of
 * range.
 */
#include "platform/ui/TStatusBar.h"

namespace pm {

TStatusBar::TStatusBar(TComponent* owner) : TControl(owner) {}

TStatusPanel& TStatusBar::Panels(int index) {
    // Reuses the const overload's range check; dropping const is valid because this object is not
    // const here.
    return const_cast<TStatusPanel&>(static_cast<const TStatusBar&>(*this).Panels(index));
}

const TStatusPanel& TStatusBar::Panels(int index) const {
    if (index < 0 || index >= PanelCount()) throw Error("Painel " + std::to_string(index) + " fora de " + Name());
    return panels_[static_cast<size_t>(index)];
}

TStatusPanel& TStatusBar::AddPanel(int width) {
    panels_.push_back(TStatusPanel{{}, width, TAlignment::taLeftJustify});
    return panels_.back();
}

}  // namespace pm
